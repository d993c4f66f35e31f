#pragma once

// Owning wrappers of OpenGL ES 3 objects. They need a current context for as long as they live.

#include <GLES3/gl3.h>

#include <span>
#include <string>
#include <utility>

#include "engine/render/bitmap.h"

namespace engine::gl {

/// Owns one GL object name, made and freed by the given pair of functions.
template <auto Generate, auto Delete>
class Handle {
 public:
  Handle() { Generate(1, &_id); }
  Handle(Handle&& other) noexcept : _id(std::exchange(other._id, 0)) {}
  Handle& operator=(Handle&& other) noexcept {
    std::swap(_id, other._id);
    return *this;
  }
  ~Handle() { Delete(1, &_id); }
  GLuint Id() const { return _id; }

 private:
  GLuint _id = 0;
};

using VertexArray = Handle<glGenVertexArrays, glDeleteVertexArrays>;
using Framebuffer = Handle<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Handle<glGenRenderbuffers, glDeleteRenderbuffers>;

/// Vertex, index or uniform data.
class Buffer : public Handle<glGenBuffers, glDeleteBuffers> {
 public:
  /// Replaces the contents and leaves the buffer bound to `target`.
  template <typename T>
  void Fill(GLenum target, std::span<const T> items, GLenum usage = GL_STREAM_DRAW) {
    glBindBuffer(target, Id());
    glBufferData(target, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), usage);
  }
};

/// Feeds a shader input from the bound vertex buffer. Integer types arrive normalised.
void SetAttribute(GLuint location, int components, GLenum type, size_t stride, size_t offset, bool perInstance = false);

/// A 2D texture, filtered linearly and clamped at its edges.
class Texture : public Handle<glGenTextures, glDeleteTextures> {
 public:
  /// `format` is a sized format such as GL_RGBA8 or GL_R8; the contents are undefined until uploaded.
  Texture(PixelSize size, GLenum format, int mipLevels = 0);
  /// The bitmap's top row lies at v = 0. `mipLevels` halved copies keep it smooth when it is drawn small.
  explicit Texture(const Bitmap& bitmap, int mipLevels = 0);

  /// `layout` is GL_RGBA or GL_RED, one byte a channel, rows packed.
  void Upload(PixelRect area, GLenum layout, const void* pixels);
  void Bind(int unit = 0) const;
  PixelSize Size() const { return _size; }

 private:
  PixelSize _size;
};

/// A linked shader program.
class Program {
 public:
  /// Compiles content/shaders/`name`.vert and .frag, each behind the version line, `defines` and any file it names in
  /// an `#include "file"` line. Throws with the compiler's message.
  explicit Program(const std::string& name, const std::string& defines = "");
  Program(Program&& other) noexcept : _id(std::exchange(other._id, 0)) {}
  ~Program() { glDeleteProgram(_id); }

  void Use() const { glUseProgram(_id); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }
  GLuint Id() const { return _id; }

 private:
  GLuint _id = 0;
};

/// The pixels of the bound framebuffer inside `area` (from its bottom left).
Bitmap ReadPixels(PixelRect area);

}  // namespace engine::gl

#include "engine/render/gl.h"

#include <algorithm>
#include <sstream>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine::gl {
namespace {

constexpr int kMaxMessageLength = 2048;

std::string ReadSource(const std::string& file) {
  const std::string include = "#include \"";
  const std::optional<std::string> text = ReadContent("shaders/" + file);
  if (!text) throw Error("shader {} is missing from {}", file, ContentRoot());
  std::istringstream lines(*text);
  std::string source;
  for (std::string line; std::getline(lines, line);) {
    source += line.starts_with(include) ? ReadSource(line.substr(include.size(), line.rfind('"') - include.size()))
                                        : line + '\n';
  }
  return source;
}

void Attach(GLuint program, GLenum stage, const std::string& file, const std::string& defines) {
  const std::string source = "#version 300 es\nprecision highp float;\n" + defines + '\n' + ReadSource(file);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  char message[kMaxMessageLength] = "";
  glGetShaderInfoLog(shader, kMaxMessageLength, nullptr, message);
  glAttachShader(program, shader);
  glDeleteShader(shader);
  if (!compiled) throw Error("shader {} does not compile: {}", file, message);
}

}  // namespace

void SetAttribute(GLuint location, int components, GLenum type, size_t stride, size_t offset, bool perInstance) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(location, perInstance ? 1 : 0);
}

Texture::Texture(PixelSize size, GLenum format, int mipLevels) : _size(size) {
  Bind();
  glTexStorage2D(GL_TEXTURE_2D, 1 + mipLevels, format, size.width, size.height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipLevels > 0 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Texture::Texture(const Bitmap& bitmap, int mipLevels) : Texture(bitmap.Size(), GL_RGBA8, mipLevels) {
  Upload({0, 0, bitmap.width, bitmap.height}, GL_RGBA, bitmap.rgba.data());
  if (mipLevels > 0) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::Upload(PixelRect area, GLenum layout, const void* pixels) {
  Bind();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, layout, GL_UNSIGNED_BYTE, pixels);
}

void Texture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, Id());
}

Program::Program(const std::string& name, const std::string& defines) : _id(glCreateProgram()) {
  Attach(_id, GL_VERTEX_SHADER, name + ".vert", defines);
  Attach(_id, GL_FRAGMENT_SHADER, name + ".frag", defines);
  glLinkProgram(_id);
  GLint linked = GL_FALSE;
  glGetProgramiv(_id, GL_LINK_STATUS, &linked);
  if (linked) return;
  char message[kMaxMessageLength] = "";
  glGetProgramInfoLog(_id, kMaxMessageLength, nullptr, message);
  throw Error("shader {} does not link: {}", name, message);
}

Bitmap ReadPixels(PixelRect area) {
  Bitmap bitmap(area.Size());
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.rgba.data());
  for (int y = 0; y < bitmap.height / 2; ++y) {
    std::swap_ranges(bitmap.At(0, y), bitmap.At(0, y + 1), bitmap.At(0, bitmap.height - 1 - y));
  }
  return bitmap;
}

}  // namespace engine::gl

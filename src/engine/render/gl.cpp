#include "engine/render/gl.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine::gl {
namespace {

constexpr int kMaxMessageLength = 2048;

/// The most that a shader with all it includes may hold: far more than any needs, and a bound on a file that
/// includes another many times over.
constexpr size_t kLongestSource = 1 << 20;

/// The source of `file` with each file that it includes in its place. `#line` marks give every file a number of its
/// own, its place in `files`, so that the compiler counts the lines of each file as its author does. `reading` holds
/// the files whose includes lead here, and `includedAt` the place of the line that includes this one.
std::string ReadSource(const std::string& file, std::vector<std::string>& files, std::vector<std::string>& reading,
                       const std::string& includedAt) {
  const std::string include = "#include \"";
  const std::optional<std::string> text = ReadContent("shaders/" + file);
  if (!text && includedAt.empty()) {
    throw Error("shaders/{}: the shader is missing from {} or cannot be read", file, ContentRoot());
  }
  if (!text)
    throw Error("{}: the included shaders/{} is missing from {} or cannot be read", includedAt, file, ContentRoot());
  // The compiler reads a source only up to its first zero byte, and would build what comes before it alone.
  if (const size_t zero = text->find('\0'); zero != text->npos) {
    throw Error("shaders/{}:{}: the shader holds a zero byte, which is no text", file, LineOfByte(*text, zero));
  }
  if (text->starts_with("\xEF\xBB\xBF")) {
    throw Error(
        "shaders/{}:1: the shader starts with a byte-order mark, which the compiler does not read; save it as "
        "UTF-8 without one",
        file);
  }
  if (const auto open = std::ranges::find(reading, file); open != reading.end()) {
    std::string chain;
    for (auto step = open; step != reading.end(); ++step) chain += *step + " -> ";
    throw Error("{}: this includes shaders/{}, which is being read already ({}{}); a shader may not include itself",
                includedAt, file, chain, file);
  }
  const size_t number = files.size();
  files.push_back(file);
  std::istringstream lines(*text);
  std::string source = fmt::format("#line 1 {}\n", number);
  int at = 0;
  for (std::string line; std::getline(lines, line);) {
    ++at;
    if (line.starts_with(include)) {
      reading.push_back(file);
      source += ReadSource(line.substr(include.size(), line.rfind('"') - include.size()), files, reading,
                           fmt::format("shaders/{}:{}", file, at));
      reading.pop_back();
      source += fmt::format("#line {} {}\n", at + 1, number);
    } else {
      source += line + '\n';
    }
    if (source.size() > kLongestSource) {
      throw Error("shaders/{}:{}: with what it includes, the shader is longer than {} bytes", file, at, kLongestSource);
    }
  }
  return source;
}

/// The first error of a compiler's log, which the others most often follow from, as "shaders/FILE:LINE: error: ...".
/// The compilers write a place as "FILE:LINE(COLUMN):" or "FILE:LINE:", the file being its number.
std::string FirstError(std::string_view log, const std::vector<std::string>& files) {
  std::string_view first = log.substr(0, log.find('\n'));
  for (size_t start = 0; start < log.size();) {
    const size_t end = std::min(log.find('\n', start), log.size());
    if (const std::string_view line = log.substr(start, end - start); line.find("error") != line.npos) {
      first = line;
      break;
    }
    start = end + 1;
  }
  size_t number = 0, line = 0;
  const char* end = first.data() + first.size();
  const auto [afterNumber, numberFault] = std::from_chars(first.data(), end, number);
  if (numberFault != std::errc() || afterNumber == end || *afterNumber != ':' || number >= files.size()) {
    return std::string(first);
  }
  const auto [afterLine, lineFault] = std::from_chars(afterNumber + 1, end, line);
  if (lineFault != std::errc()) return std::string(first);
  std::string_view rest(afterLine, end);
  if (rest.starts_with('(')) rest.remove_prefix(std::min(rest.size(), rest.find(')') + 1));
  while (rest.starts_with(':') || rest.starts_with(' ')) rest.remove_prefix(1);
  return fmt::format("shaders/{}:{}: {}", files[number], line, rest);
}

/// The files of a program that its link's log names: the log names the stage that it fails in, as a "vertex" or a
/// "fragment" shader, and a log that names both or neither names both files.
std::string LinkedFiles(const std::string& name, std::string_view log) {
  const bool vertex = log.find("vertex") != log.npos, fragment = log.find("fragment") != log.npos;
  if (vertex != fragment) return fmt::format("shaders/{}.{}", name, vertex ? "vert" : "frag");
  return fmt::format("shaders/{0}.vert, shaders/{0}.frag", name);
}

void Attach(GLuint program, GLenum stage, const std::string& file, const std::string& defines) {
  std::vector<std::string> files;
  std::vector<std::string> reading;
  const std::string source =
      "#version 300 es\nprecision highp float;\n" + defines + '\n' + ReadSource(file, files, reading, "");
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
  if (!compiled) throw Error("{}, in shader {}", FirstError(message, files), file);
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
  std::string_view log = message;
  while (log.ends_with('\n') || log.ends_with(' ')) log.remove_suffix(1);
  throw Error("{}: shader {} does not link: {}", LinkedFiles(name, log), name, log);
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

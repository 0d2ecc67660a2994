/*
 * Compiles a vertex and a fragment stage, links them into one GL program and owns that program's
 * id. Build runs Compile on both stages, then links, and swaps the held program only once the link
 * has succeeded, so a failed rebuild leaves the previous program in use. An id of 0 stands for
 * "nothing held" throughout, which lets the destructor and the moves skip the delete. A GL context
 * has to be current whenever a program is built or deleted.
 */
#include "engine/render/Shader.h"

#include <utility>
#include <vector>

namespace wh {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL counts the terminating null in this length, so 1 means an empty log just as 0 does.
  if (length <= 1) return "(no log)";
  std::vector<char> text(static_cast<size_t>(length));
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

GLuint Compile(GLenum stage, const char* source, const char* name, std::string* error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error) {
      *error = std::string("shader '") + name + "' " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage does not compile: " + InfoLog(shader, false);
    }
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

// The source is left with 0, so its destructor does not delete the program that moved here.
Shader::Shader(Shader&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

Shader& Shader::operator=(Shader&& other) noexcept {
  if (this != &other) {
    if (program_) glDeleteProgram(program_);
    program_ = std::exchange(other.program_, 0);
  }
  return *this;
}

bool Shader::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                   std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only flags it: GL frees it together with the program, so the stage
  // ids need no tracking after this.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error) *error = std::string("shader '") + name + "' does not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace wh

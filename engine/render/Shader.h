// One linked GLSL program. Compile and link errors come back as text (with the driver's log)
// rather than as a half-working program.
#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>

namespace wh {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;
  Shader(Shader&& other) noexcept;
  Shader& operator=(Shader&& other) noexcept;

  // `name` only labels error messages. Returns false and fills `error` on failure.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error);
  void Use() const { glUseProgram(program_); }
  GLuint program() const { return program_; }
  // -1 when the program has no such active uniform (setting -1 is a harmless no-op in GL).
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  static void Set(GLint loc, int v) { glUniform1i(loc, v); }
  static void Set(GLint loc, float v) { glUniform1f(loc, v); }
  static void Set(GLint loc, const glm::vec2& v) { glUniform2f(loc, v.x, v.y); }
  static void Set(GLint loc, const glm::vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
  static void Set(GLint loc, const glm::vec4& v) { glUniform4f(loc, v.x, v.y, v.z, v.w); }
  static void Set(GLint loc, const glm::mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint program_ = 0;
};

}  // namespace wh

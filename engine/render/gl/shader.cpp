/*
 * Compiles a vertex and a fragment stage and links them into a program. A failure in either step
 * is logged with the driver's own message and ends in an empty handle, so callers get a linked
 * program or nothing.
 */
#include "engine/render/gl/shader.h"

#include <string>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

// GL counts the terminating null in the length, so the string carries it as its last character.
// When the driver reports no log, one zero byte is returned.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}

GLuint Compile(const char* name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    EngineLog::Error(std::string("shader ") + name + " does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlObject BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Tested only after both stages were compiled, so a single run logs the errors of both.
  if (!vertex || !fragment) {
    // glDeleteShader ignores 0, so the stage that did compile is released without asking which one
    // it was.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return {};
  }
  GlObject program = GlObject::Make(GlObject::Kind::Program);
  glAttachShader(program.id(), vertex);
  glAttachShader(program.id(), fragment);
  glLinkProgram(program.id());
  // The program keeps the stages alive as long as it needs them.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    EngineLog::Error(std::string("shader ") + name + " does not link: " + InfoLog(program.id(), true));
    return {};
  }
  return program;
}

}  // namespace engine::gl

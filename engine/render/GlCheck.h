// GL error checks for debug builds; release builds compile them away, since glGetError stalls
// some drivers and the release game has nobody to read the message.
#pragma once
#include <epoxy/gl.h>

#ifndef NDEBUG
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace wh::detail {
inline void CheckGl(const char* what, const char* file, int line) {
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", e);
    Log(std::string("GL error ") + code + " after " + what + " at " + file + ":" + std::to_string(line));
  }
}
}  // namespace wh::detail
#define WH_GL_CHECK(what) ::wh::detail::CheckGl(what, __FILE__, __LINE__)
#else
#define WH_GL_CHECK(what) ((void)0)
#endif

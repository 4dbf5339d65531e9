#pragma once

#include "engine/render/gl.h"

namespace korvane {

/// The variants of the shader that draws a `Mesh`. Each costs something at every pixel, so none is in all.
enum class Toon { Plain, Chequered, Shadowed, Depth };

gl::Shader makeToonShader(Toon variant);

}  // namespace korvane

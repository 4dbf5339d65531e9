#pragma once

#include "engine/render/model/model.h"
#include "engine/render/model/model_files.h"

namespace korvane {

/// The limbs of the model that `description` describes, and its shapes with every copy and included model spelt out.
Model readRig(ModelFiles& files, const Data& description);

}  // namespace korvane

// Stages not built yet. Each definition here goes away when its stage lands.
#include "common/conversion_state.hpp"
#include "dialog/framing.hpp"
#include "dialog/image_intake.hpp"
#include "dialog/output_naming.hpp"
#include "dialog/plain_output.hpp"
#include "encoder/screen_encoder.hpp"

/*
 * Registers the interface's component types in one call. A new component type of the interface
 * joins the others by being named in this list, with the header that declares it included above.
 */
#include "engine/components.h"

#include "engine/scene/description.h"
#include "engine/ui/box.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "engine/ui/layouts.h"
#include "engine/ui/picture.h"
#include "engine/ui/screen_controls.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/touchable.h"

namespace korvane {

void addInterfaceComponents(ComponentTypes& types) {
    types.add<Box, Button, Canvas, Grid, Group, Label, Picture, PopIn, ScreenKey, ScreenStick, ScrollView, Slider,
              Stack, TextField, Touchable>();
}

}  // namespace korvane

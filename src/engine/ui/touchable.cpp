/*
 * Exposes the events as fields that content can wire; the listener methods in the class fire them,
 * and its drag events also decide by being wired whether a drag is taken or passed to the
 * ancestors.
 */
#include "engine/ui/touchable.h"

#include "engine/scene/description.h"

namespace korvane {

void Touchable::describe(Description<Touchable>& type) {
    type.field("pressed", &Touchable::pressed);
    type.field("released", &Touchable::released);
    type.field("tapped", &Touchable::tapped);
    type.field("dragBegan", &Touchable::dragBegan);
    type.field("dragged", &Touchable::dragged);
    type.field("dragEnded", &Touchable::dragEnded);
    type.field("droppedOn", &Touchable::droppedOn);
    type.field("selected", &Touchable::selected);
    type.field("deselected", &Touchable::deselected);
}

}  // namespace korvane

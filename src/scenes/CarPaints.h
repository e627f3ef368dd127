#pragma once

#include <cstddef>
#include <memory>

#include "platform/engine/core/Color.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/ui/UiWidgets.h"

namespace scenes {

/// The picture of a paint (engine::PaintSprite): the body it is set on shows in that colour,
/// drawn without an asset.
engine::Sprite PaintPicture(engine::Color color);

/// The body material of car `car` of the catalogue, one for the whole run, starting with the
/// car's first paint: a renderer that shows it shows the paint chosen in the garage.
std::shared_ptr<engine::Material> CarBodyMaterial(std::size_t car);

}  // namespace scenes

/*
 * Makes paint pictures and keeps one shared body material per catalogue car, so every holder of a
 * material sees the same paint.
 */
#include "scenes/CarPaints.h"

#include <vector>

#include "platform/engine/media/DrawList.h"
#include "scenes/Catalogue.h"

namespace scenes {

engine::Sprite PaintPicture(engine::Color color) {
    engine::Sprite paint = engine::PaintSprite(color);
    paint.pixelSize = {128, 256};
    return paint;
}

std::shared_ptr<engine::Material> CarBodyMaterial(std::size_t car) {
    // Built on the first call; each record needs at least one paint for front().
    static std::vector<std::shared_ptr<engine::Material>> materials = [] {
        std::vector<std::shared_ptr<engine::Material>> made;
        for (const CarRecord& record : Cars()) {
            made.push_back(std::make_shared<engine::Material>(
                engine::Material{PaintPicture(record.paints.front())}));
        }
        return made;
    }();
    // An index past the catalogue gives null.
    return car < materials.size() ? materials[car] : nullptr;
}

}  // namespace scenes

#include "scenes/CarPaints.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/Catalogue.h"

namespace scenes {

namespace {

int Channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

engine::Sprite PaintPicture(engine::Color color) {
    return {fmt::format("paint #{:02x}{:02x}{:02x}", Channel(color.r), Channel(color.g),
                        Channel(color.b)),
            {128, 256}};
}

std::shared_ptr<engine::Material> CarBodyMaterial(std::size_t car) {
    static std::vector<std::shared_ptr<engine::Material>> materials = [] {
        std::vector<std::shared_ptr<engine::Material>> made;
        for (const CarRecord& record : Cars()) {
            made.push_back(std::make_shared<engine::Material>(
                engine::Material{PaintPicture(record.paints.front())}));
        }
        return made;
    }();
    return car < materials.size() ? materials[car] : nullptr;
}

}  // namespace scenes

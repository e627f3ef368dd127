/*
 * Builds a car's picture from child objects and then keeps it in step with the driving. DressCar
 * creates the body, brake lights and tyres, pictures any roof lights already there, and adds
 * CarParts last. Each frame CarParts reads the controller's steering and throttle and the rigid
 * body's velocity, and passes them on to the tyres, lights and trails. The two halves meet only
 * through the child names, so renaming a part in one place silently stops its effect in the other.
 */
#include "scenes/CarArt.h"

#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/DrawList.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Held.h"
#include "platform/vehicle/CarController.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace scenes {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr float kPixelsPerUnit = 100.0f;
// Tyre angle at a steerInput of 1; an input of 0.5 turns the tyres 15 degrees.
constexpr float kSteerDegrees = 30.0f;
// Sideways speed from which the rear tyres leave marks and smoke (units per second).
constexpr float kMarkingSlide = 3.0f;

constexpr std::array<Color, 6> kTrafficColors{{{0.9f, 0.9f, 0.88f, 1},
                                               {0.2f, 0.35f, 0.75f, 1},
                                               {0.95f, 0.8f, 0.2f, 1},
                                               {0.35f, 0.6f, 0.35f, 1},
                                               {0.55f, 0.55f, 0.6f, 1},
                                               {0.6f, 0.2f, 0.2f, 1}}};

/// Turns the front tyres with the steering and lets the rear ones mark the road while the car
/// slides. Finds its parts by name, so copies of the car (traffic) work the same.
class CarParts : public engine::Behaviour {
  public:
    /// Traffic takes a colour of its own when it first comes into play.
    bool ownColor = false;

  protected:
    void OnCreated() override {
        // Shared by all cars and never reset, so colours go round in order of creation and the
        // seventh car gets the first colour again. ownColor is read only in this method, so
        // setting it afterwards changes nothing.
        static std::size_t colorsGiven = 0;
        if (ownColor) {
            if (auto* body = Part<engine::SpriteRenderer>("Body")) {
                body->color = kTrafficColors[colorsGiven++ % kTrafficColors.size()];
            }
        }
    }

    void OnFrameStep() override {
        const SceneObject& car = Object();
        const auto* controller = controller_.On(car);
        // A car without a controller keeps its front tyres straight and its brake lights off.
        const float steer = controller != nullptr ? controller->steerInput : 0.0f;
        if (SceneObject* lights = brakeLights_.Of(car, "BrakeLights")) {
            if (auto* sprite = brakeLightsSprite_.On(*lights)) {
                // Lit only by a negative throttle; coasting at zero leaves the lights dark.
                sprite->enabled = controller != nullptr && controller->throttleInput < 0.0f;
            }
        }
        for (std::size_t i = 0; i < kFrontTyres.size(); ++i) {
            if (SceneObject* tyre = frontTyres_[i].Of(car, kFrontTyres[i])) {
                tyre->GetTransform().LocalEuler({0, steer * kSteerDegrees, 0});
            }
        }
        const auto* body = body_.On(car);
        float slide = 0.0f;
        if (body != nullptr) {
            const engine::Vec3 v = body->Velocity();
            const engine::Vec3 right = GetTransform().Right();
            // Speed along the car's own right axis, on the ground plane; forward speed does not
            // count. With velocity (3, 0, 4) and right (1, 0, 0) the slide is 3, which does not
            // yet pass the limit of 3, while 3.1 would.
            slide = std::abs(v.x * right.x + v.z * right.z);
        }
        const bool marking = slide > kMarkingSlide;
        for (std::size_t i = 0; i < kRearTyres.size(); ++i) {
            SceneObject* tyre = rearTyres_[i].Of(car, kRearTyres[i]);
            // The trails are gathered again only when the tyre is a different object from last
            // time, which spares a search every frame. A trail added later to the same tyre is
            // therefore not picked up.
            if (tyre != nullptr && tyre != trailsOf_[i].Get()) {
                trailsOf_[i] = tyre;
                trails_[i].clear();
                for (engine::TrailEmitter* trail : tyre->GetBehaviours<engine::TrailEmitter>()) {
                    trails_[i].emplace_back(trail);
                }
            }
            for (const auto& trail : trails_[i]) {
                // With the tyre missing, or a trail gone since it was gathered, there is nothing
                // to switch.
                if (engine::TrailEmitter* live = tyre != nullptr ? trail.Get() : nullptr) {
                    live->emitting = marking;
                }
            }
        }
    }

  private:
    static constexpr std::array<const char*, 2> kFrontTyres{"TyreFrontLeft", "TyreFrontRight"};
    static constexpr std::array<const char*, 2> kRearTyres{"TyreRearLeft", "TyreRearRight"};

    // Looks up an existing child by name and gives null when the child or its behaviour is
    // missing, unlike the free function Part below, which creates one.
    template <class T>
    T* Part(const char* name) const {
        SceneObject* part = Object().FindChild(name);
        return part != nullptr ? part->GetBehaviour<T>() : nullptr;
    }

    // Parts found once and held: every car steps them each frame.
    engine::HeldBehaviour<vehicle::CarController> controller_;
    engine::HeldBehaviour<engine::RigidBody> body_;
    engine::HeldChild brakeLights_;
    engine::HeldBehaviour<engine::SpriteRenderer> brakeLightsSprite_;
    std::array<engine::HeldChild, 2> frontTyres_;
    std::array<engine::HeldChild, 2> rearTyres_;
    // The rear tyres' trails, as they were when each tyre was found.
    std::array<engine::Handle<SceneObject>, 2> trailsOf_;
    std::array<std::vector<engine::Handle<engine::TrailEmitter>>, 2> trails_;
};

engine::SpriteRenderer& Picture(SceneObject& object, const char* id, Vec2 size, int order) {
    auto& sprite = object.AddBehaviour<engine::SpriteRenderer>();
    sprite.sprite = {id, size * kPixelsPerUnit};
    sprite.pixelsPerUnit = kPixelsPerUnit;
    sprite.drawOrder = order;
    return sprite;
}

SceneObject& Part(SceneObject& car, std::string name, engine::Vec3 at) {
    SceneObject& part = car.GetEngine().CreateObject(std::move(name), &car);
    part.GetTransform().LocalPosition(at);
    return part;
}

}  // namespace

void DressCar(SceneObject& car, CarLook look, Color paint, Vec2 size,
              std::shared_ptr<engine::Material> body) {
    const char* id = look == CarLook::Police    ? "car_police"
                     : look == CarLook::Traffic ? "car_traffic"
                                                : "car";
    // Draw orders keep the layers apart: tyres at 1, the body at 2, brake lights and roof lights
    // at 3.
    auto& picture = Picture(Part(car, "Body", {}), id, size, 2);
    // The player's colour lives in a material that can be shared with others, so repainting that
    // material recolours the car. A given body material wins, and paint is then ignored.
    if (look == CarLook::Player) {
        picture.material =
            body != nullptr
                ? std::move(body)
                : std::make_shared<engine::Material>(engine::Material{engine::PaintSprite(paint)});
    } else {
        // For traffic this colour holds only until CarParts replaces it with one from
        // kTrafficColors.
        picture.color = paint;
    }
    Picture(Part(car, "BrakeLights", {}), "brake_lights", size, 3).enabled = false;
    // Places the tyres from the body size: a body 1.8 wide and 4 long gives x 0.85 and z 1.28.
    // Half a tyre is 0.175 wide, so each one sticks out 0.125 past the body's side.
    const float x = size.x * 0.5f - 0.05f;
    const float z = size.y * 0.32f;
    const Vec2 tyre{0.35f, 0.8f};
    for (const auto& [name, at] : {std::pair{"TyreFrontLeft", engine::Vec3{-x, 0, z}},
                                   {"TyreFrontRight", engine::Vec3{x, 0, z}},
                                   {"TyreRearLeft", engine::Vec3{-x, 0, -z}},
                                   {"TyreRearRight", engine::Vec3{x, 0, -z}}}) {
        SceneObject& part = Part(car, name, at);
        Picture(part, "tyre", tyre, 1);
        // Negative z is the rear. Each rear tyre gets two trails, narrow long-lived marks and wide
        // short-lived smoke; both start silent, and CarParts switches them together.
        if (at.z < 0) {
            auto& marks = part.AddBehaviour<engine::TrailEmitter>();
            marks.emitting = false;
            marks.color = {0.08f, 0.08f, 0.08f, 0.55f};
            marks.width = 0.3f;
            marks.lifetime = 6.0f;
            auto& smoke = part.AddBehaviour<engine::TrailEmitter>();
            smoke.emitting = false;
            smoke.smoke = true;
            smoke.color = {0.9f, 0.9f, 0.9f, 0.35f};
            smoke.width = 1.4f;
            smoke.lifetime = 1.2f;
        }
    }
    for (const auto& [name, light, side] :
         {std::tuple{"LightRed", "light_red", -1.0f}, {"LightBlue", "light_blue", 1.0f}}) {
        // The lamps are not created here: a car must already have these children before it is
        // dressed, and one without them is simply left without roof lights.
        if (SceneObject* lamp = car.FindChild(name)) {
            lamp->GetTransform().LocalPosition({side * size.x * 0.22f, 0, 0.1f});
            Picture(*lamp, light, {1.8f, 1.8f}, 3);
        }
    }
    car.AddBehaviour<CarParts>().ownColor = look == CarLook::Traffic;
}

}  // namespace scenes

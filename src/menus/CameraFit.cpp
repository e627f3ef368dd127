/*
 * Turns a main area and a mode into the camera's vertical angle or orthographic half-height. The
 * size and angle setters check the value, derive the other axis in Dynamic mode, refresh the _prev
 * copies and call the matching ChangeView method, which writes the camera and records what it
 * wrote. The frame step compares the camera with those records, so a resize, a projection switch
 * or a view changed from outside is noticed and fed back in.
 */
#include "menus/CameraFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneReference.h"

namespace {

// The limits keep half angles between 0.5 and 89.5 degrees, clear of 90, where the tangent has no
// finite value.
constexpr float kMinFov = 1.0f;
constexpr float kMaxFov = 179.0f;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

bool InFovRange(float angle) {
    return angle >= kMinFov && angle <= kMaxFov;
}

}  // namespace

// For 90 degrees and ratio 2, the half angle's tangent goes from 1 to 2, and twice atan 2 is about
// 126.9 degrees. Ratio 1 / r undoes ratio r, which the setters use to get back to the other axis.
float CameraFit::AngleConversionByRatio(float degreeAngle, float ratio) {
    return 2.0f * std::atan(std::tan(degreeAngle / 2.0f / kDegreesPerRadian) * ratio) *
           kDegreesPerRadian;
}

void CameraFit::OnCreated() {
    _aspectCamera = Object().GetBehaviour<engine::Camera>();
    engine::Camera* camera = engine::Require(*this, _aspectCamera, "_aspectCamera");
    if (camera != nullptr) {
        _ct = camera->orthographic ? CameraType::Orthographic : CameraType::Perspective;
        _cameraPrevPixelWidth = static_cast<float>(camera->pixelWidth);
        _cameraPrevPixelHeight = static_cast<float>(camera->pixelHeight);
    }
    // Seeds the copies from the current settings, so that a later SettingsEdited reacts only to
    // what changed since.
    _prevMode = _adjustMode;
    _prevWidth = _mainAreaWidth;
    _prevHeight = _mainAreaHeight;
    _prevVFOV = _verticalFOV;
    _prevHFOV = _horizontalFOV;
    _prevVSize = _verticalSize;
    _prevHSize = _horizontalSize;
}

void CameraFit::OnStarted() {
    ChangeViewForCamera();
}

void CameraFit::OnFrameStep() {
    engine::Camera* camera = engine::Require(*this, _aspectCamera, "_aspectCamera");
    if (camera == nullptr) {
        return;
    }
    const auto width = static_cast<float>(camera->pixelWidth);
    const auto height = static_cast<float>(camera->pixelHeight);
    if (width != _cameraPrevPixelWidth || height != _cameraPrevPixelHeight) {
        _cameraPrevPixelWidth = width;
        _cameraPrevPixelHeight = height;
        ChangeViewForCamera();
    }
    if (camera->orthographic) {
        if (_ct == CameraType::Perspective) {
            _ct = CameraType::Orthographic;
            ChangeViewForCamera();
        }
        // ChangeViewForOrthographicCamera records each size it writes, so a difference here means
        // that something else set the camera.
        if (camera->flatHalfHeight != _cameraPrevSize) {
            const float size = camera->flatHalfHeight;
            // If the main area's height set the last view, the new size is that height. If its
            // width did, the size is scaled back: a half-height of 10 on a square screen with a
            // 2:1 area becomes 5, which Dynamic mode turns into 10 again.
            verticalSize(_cameraPrevSize == _verticalSize
                             ? size
                             : size * screenAspect() / mainAreaAspectRatio());
        }
    } else {
        if (_ct == CameraType::Orthographic) {
            _ct = CameraType::Perspective;
            ChangeViewForCamera();
        }
        if (camera->viewAngle != _cameraPrevFOV) {
            const float fov = camera->viewAngle;
            // The same scaling as for the size, but on the tangents of the half angles.
            verticalFOV(_cameraPrevFOV == _verticalFOV
                            ? fov
                            : AngleConversionByRatio(fov, screenAspect() / mainAreaAspectRatio()));
        }
    }
}

// The fallback of 1 keeps the divisions by this aspect finite when there is no camera or it has no
// pixels.
float CameraFit::screenAspect() const {
    const engine::Camera* camera = _aspectCamera.Get();
    if (camera == nullptr || camera->pixelWidth <= 0 || camera->pixelHeight <= 0) {
        return 1.0f;
    }
    return static_cast<float>(camera->pixelWidth) / static_cast<float>(camera->pixelHeight);
}

void CameraFit::mainAreaWidth(float value) {
    _mainAreaWidth = _prevWidth = std::max(value, 1.0f);
    // Starts from the vertical values and, in Dynamic mode, derives the horizontal ones from the
    // new ratio; mainAreaHeight goes the other way. Both projections are updated, whichever is in
    // use.
    verticalSize(_verticalSize);
    verticalFOV(_verticalFOV);
}

void CameraFit::mainAreaHeight(float value) {
    _mainAreaHeight = _prevHeight = std::max(value, 1.0f);
    horizontalSize(_horizontalSize);
    horizontalFOV(_horizontalFOV);
}

void CameraFit::mainAreaAspectRatio(float value) {
    SetAspectPair(value);
}

// A ratio of 0 or below describes no rectangle; the pair stays as it is.
void CameraFit::SetAspectPair(float ratio) {
    // Written as a negation so that NaN is turned away too.
    if (!(ratio > 0.0f)) {
        return;
    }
    // The shorter side is set to 1, so neither falls below its minimum: ratio 0.5 gives 1 by 2.
    if (ratio > 1.0f) {
        _mainAreaWidth = _prevWidth = ratio;
        _mainAreaHeight = _prevHeight = 1.0f;
    } else {
        _mainAreaWidth = _prevWidth = 1.0f;
        _mainAreaHeight = _prevHeight = 1.0f / ratio;
    }
}

void CameraFit::verticalFOV(float value) {
    const float v = std::clamp(value, kMinFov, kMaxFov);
    if (_adjustMode == Mode::Dynamic) {
        const float m = mainAreaAspectRatio();
        const float h = AngleConversionByRatio(v, m);
        if (InFovRange(h)) {
            _verticalFOV = v;
            _horizontalFOV = h;
        } else {
            // The derived angle is out of range, so it is pinned to the nearer limit and the
            // vertical one is worked back from it. At ratio 2, a vertical 179 gives about 179.5
            // across, so the pair becomes 179 across and about 178 down.
            _horizontalFOV = h < kMinFov ? kMinFov : kMaxFov;
            _verticalFOV = AngleConversionByRatio(_horizontalFOV, 1.0f / m);
        }
    } else {
        _verticalFOV = v;
    }
    // Both copies are refreshed, or SettingsEdited would take the derived angle for an edit by
    // hand.
    _prevVFOV = _verticalFOV;
    _prevHFOV = _horizontalFOV;
    ChangeViewForPerspectiveCamera();
}

void CameraFit::horizontalFOV(float value) {
    const float h = std::clamp(value, kMinFov, kMaxFov);
    if (_adjustMode == Mode::Dynamic) {
        const float m = mainAreaAspectRatio();
        const float v = AngleConversionByRatio(h, 1.0f / m);
        if (InFovRange(v)) {
            _horizontalFOV = h;
            _verticalFOV = v;
        } else {
            // The mirror case: at ratio 2, a horizontal 1 gives about 0.5 down, so the pair
            // becomes 1 down and about 2 across.
            _verticalFOV = v < kMinFov ? kMinFov : kMaxFov;
            _horizontalFOV = AngleConversionByRatio(_verticalFOV, m);
        }
    } else {
        _horizontalFOV = h;
    }
    _prevVFOV = _verticalFOV;
    _prevHFOV = _horizontalFOV;
    ChangeViewForPerspectiveCamera();
}

void CameraFit::verticalSize(float value) {
    if (value == 0.0f) {
        return;
    }
    _verticalSize = value;
    if (_adjustMode == Mode::Dynamic) {
        _horizontalSize = mainAreaAspectRatio() * value;
    }
    _prevVSize = _verticalSize;
    _prevHSize = _horizontalSize;
    ChangeViewForOrthographicCamera();
}

void CameraFit::horizontalSize(float value) {
    if (value == 0.0f) {
        return;
    }
    _horizontalSize = value;
    // With a 16 by 9 area, a half-width of 8 gives a half-height of 4.5.
    if (_adjustMode == Mode::Dynamic) {
        _verticalSize = value / mainAreaAspectRatio();
    }
    _prevVSize = _verticalSize;
    _prevHSize = _horizontalSize;
    ChangeViewForOrthographicCamera();
}

void CameraFit::ChangeViewForCamera() {
    const engine::Camera* camera = _aspectCamera.Get();
    if (camera != nullptr && camera->orthographic) {
        ChangeViewForOrthographicCamera();
    } else {
        // Without a camera this branch is taken too, and the method it calls returns early.
        ChangeViewForPerspectiveCamera();
    }
}

void CameraFit::ChangeViewForOrthographicCamera() {
    engine::Camera* camera = engine::Require(*this, _aspectCamera, "_aspectCamera");
    if (camera == nullptr) {
        return;
    }
    const float s = screenAspect();
    switch (_adjustMode) {
        case Mode::FixedHeight:
            camera->flatHalfHeight = _verticalSize;
            break;
        case Mode::FixedWidth:
            camera->flatHalfHeight = _horizontalSize / s;
            break;
        case Mode::Dynamic:
            // The larger half-height shows the whole area. For half-sizes 8.9 by 5, a square
            // screen needs 8.9 for the width, while a 2:1 screen needs only 4.45, so 5 stands.
            camera->flatHalfHeight = std::max(_verticalSize, _horizontalSize / s);
            break;
    }
    _cameraPrevSize = camera->flatHalfHeight;
}

void CameraFit::ChangeViewForPerspectiveCamera() {
    engine::Camera* camera = engine::Require(*this, _aspectCamera, "_aspectCamera");
    if (camera == nullptr) {
        return;
    }
    const float s = screenAspect();
    switch (_adjustMode) {
        case Mode::FixedHeight:
            camera->viewAngle = _verticalFOV;
            break;
        case Mode::FixedWidth:
            camera->viewAngle = AngleConversionByRatio(_horizontalFOV, 1.0f / s);
            break;
        case Mode::Dynamic:
            // A screen at least as wide as the area keeps the vertical angle, since the minimum is
            // then 1. On a square screen with a 2:1 area it is 0.5, so the tangent doubles and 60
            // degrees becomes about 98.2.
            camera->viewAngle = AngleConversionByRatio(
                _verticalFOV, 1.0f / std::min(s / mainAreaAspectRatio(), 1.0f));
            break;
    }
    _cameraPrevFOV = camera->viewAngle;
}

void CameraFit::ResetPublicFields() {
    // The ratio has to be set first, because the conversions and setters below use it.
    SetAspectPair(screenAspect());
    if (const engine::Camera* camera = _aspectCamera.Get()) {
        const float size = camera->flatHalfHeight;
        const float fov = camera->viewAngle;
        // FixedWidth builds its view from the horizontal values alone, so the camera's vertical
        // ones are converted before they are stored.
        if (_adjustMode == Mode::FixedWidth) {
            horizontalSize(size * mainAreaAspectRatio());
            horizontalFOV(AngleConversionByRatio(fov, mainAreaAspectRatio()));
        } else {
            verticalSize(size);
            verticalFOV(fov);
        }
    }
    _prevMode = _adjustMode;
}

void CameraFit::SettingsEdited() {
    const engine::Camera* camera = _aspectCamera.Get();
    // With no pixels screenAspect would answer 1, and the settings would be fitted to a shape the
    // screen does not have.
    if (camera == nullptr || camera->pixelWidth == 0 || camera->pixelHeight == 0) {
        return;
    }
    // One change is handled per call. The setters leave _prevMode alone, so a mode edited together
    // with another setting is still seen as changed on the next call.
    if (_verticalSize != _prevVSize) {
        verticalSize(_verticalSize);
    } else if (_horizontalSize != _prevHSize) {
        horizontalSize(_horizontalSize);
    } else if (_mainAreaHeight != _prevHeight) {
        mainAreaHeight(_mainAreaHeight);
    } else if (_mainAreaWidth != _prevWidth) {
        mainAreaWidth(_mainAreaWidth);
    } else if (_horizontalFOV != _prevHFOV) {
        horizontalFOV(_horizontalFOV);
    } else if (_verticalFOV != _prevVFOV) {
        verticalFOV(_verticalFOV);
    } else if (_adjustMode != _prevMode) {
        ResetPublicFields();
    } else {
        ChangeViewForCamera();
    }
}

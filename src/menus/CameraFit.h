#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/scene/Behaviour.h"

/// Keeps a rectangular main area of the scene fully visible on screens of any shape, through
/// the vertical field of view of the camera on its object (perspective) or its orthographic
/// size. Angles are degrees, sizes world units; each `_prev` field holds the last applied
/// value of the setting after it, so that an edited setting can be told apart.
class CameraFit : public engine::Behaviour {
  public:
    enum class CameraType { Orthographic = 0, Perspective = 1 };
    enum class Mode { FixedHeight = 0, FixedWidth = 1, Dynamic = 2 };

    CameraType _ct = CameraType::Perspective;
    Mode _adjustMode = Mode::Dynamic;
    Mode _prevMode = Mode::Dynamic;
    float _prevWidth = 16.0f;
    /// At least 1.
    float _mainAreaWidth = 16.0f;
    float _prevHeight = 9.0f;
    /// At least 1.
    float _mainAreaHeight = 9.0f;
    engine::Handle<engine::Camera> _aspectCamera;
    float _prevVFOV = 60.0f;
    /// 1 to 179.
    float _verticalFOV = 60.0f;
    float _prevHFOV = 91.5f;
    /// 1 to 179.
    float _horizontalFOV = 91.5f;
    float _prevVSize = 5.0f;
    /// Half-height of the main area; never 0.
    float _verticalSize = 5.0f;
    float _prevHSize = 8.9f;
    /// Half-width of the main area; never 0.
    float _horizontalSize = 8.9f;
    float _cameraPrevSize = 0.0f;
    float _cameraPrevFOV = 0.0f;
    float _cameraPrevPixelWidth = 0.0f;
    float _cameraPrevPixelHeight = 0.0f;

    float mainAreaWidth() const { return _mainAreaWidth; }
    void mainAreaWidth(float value);
    float mainAreaHeight() const { return _mainAreaHeight; }
    void mainAreaHeight(float value);
    float mainAreaAspectRatio() const { return _mainAreaWidth / _mainAreaHeight; }
    /// Sets the aspect pair, (r, 1) above 1 and (1, 1 / r) otherwise, without applying the
    /// view; a ratio of 0 or below is ignored.
    void mainAreaAspectRatio(float value);
    /// The camera's pixel width over its pixel height; 1 without a camera or pixels.
    float screenAspect() const;
    float verticalFOV() const { return _verticalFOV; }
    void verticalFOV(float value);
    float horizontalFOV() const { return _horizontalFOV; }
    void horizontalFOV(float value);
    float verticalSize() const { return _verticalSize; }
    void verticalSize(float value);
    float horizontalSize() const { return _horizontalSize; }
    void horizontalSize(float value);

    /// The field of view along the other axis of a rectangle of aspect `ratio`:
    /// 2 atan(tan(angle / 2) ratio).
    static float AngleConversionByRatio(float degreeAngle, float ratio);
    void ChangeViewForCamera();
    void ChangeViewForOrthographicCamera();
    void ChangeViewForPerspectiveCamera();
    /// Takes the main area from the screen and the view from the camera.
    void ResetPublicFields();
    /// Applies settings edited by hand: the first one that differs from its `_prev` copy,
    /// else a changed mode, else the view as it stands.
    void SettingsEdited();

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrameStep() override;

  private:
    void SetAspectPair(float ratio);
};

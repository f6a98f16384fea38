// Global settings of the vehicle physics package.
#pragma once

namespace nw {

enum class MobileController : int { TouchScreen = 0, Gyro = 1, SteeringWheel = 2 };

struct PhysicsSettings {
    MobileController mobileController = MobileController::TouchScreen;
    bool useMobileController = false;  // on-screen controls instead of the keyboard
};

// The package's settings, shared by every car of the process.
PhysicsSettings& physicsSettings();

}  // namespace nw

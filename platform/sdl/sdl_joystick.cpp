#include "platform/sdl/sdl_joystick.h"

#include <SDL.h>

namespace quelix {

namespace {

// SDL's axes run from -32768 to 32767; the menu reads 0 to 65535 with the centre at 32767.
uint16_t AxisValue(int16_t value) {
    return static_cast<uint16_t>(static_cast<int32_t>(value) + 32768);
}

constexpr uint16_t kAxisLow = 0;
constexpr uint16_t kAxisHigh = 65535;

} // namespace

SdlJoystick::SdlJoystick() {
    ready_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
    if (ready_) {
        // The joystick is read by polling: its events would only wake the window's wait for nothing.
        SDL_JoystickEventState(SDL_IGNORE);
        SDL_GameControllerEventState(SDL_IGNORE);
    }
}

SdlJoystick::~SdlJoystick() {
    Close();
    if (ready_)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

void SdlJoystick::Close() {
    if (controller_ != nullptr)
        SDL_GameControllerClose(controller_); // closes its joystick too
    else if (joystick_ != nullptr)
        SDL_JoystickClose(joystick_);
    controller_ = nullptr;
    joystick_ = nullptr;
}

bool SdlJoystick::OpenFirst() {
    if (!ready_)
        return false;
    if (joystick_ != nullptr && SDL_JoystickGetAttached(joystick_))
        return true;
    Close();
    // Devices plugged in since the last look are only listed after an update.
    SDL_JoystickUpdate();
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        if (SDL_IsGameController(index)) {
            controller_ = SDL_GameControllerOpen(index);
            if (controller_ != nullptr) {
                joystick_ = SDL_GameControllerGetJoystick(controller_);
                return true;
            }
        }
        joystick_ = SDL_JoystickOpen(index);
        if (joystick_ != nullptr)
            return true;
    }
    return false;
}

std::optional<JoystickRange> SdlJoystick::Range() {
    if (!OpenFirst())
        return std::nullopt;
    return JoystickRange{kAxisLow, kAxisHigh, kAxisLow, kAxisHigh};
}

std::optional<JoystickReading> SdlJoystick::Read() {
    if (joystick_ == nullptr)
        return std::nullopt;
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(joystick_)) {
        Close();
        return std::nullopt;
    }
    JoystickReading reading;
    if (controller_ != nullptr) {
        reading.x = AxisValue(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX));
        reading.y = AxisValue(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY));
        // The pad's cross counts as a full push of the stick.
        if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT))
            reading.x = kAxisLow;
        if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
            reading.x = kAxisHigh;
        if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP))
            reading.y = kAxisLow;
        if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN))
            reading.y = kAxisHigh;
        // Button 1 runs, 2 goes back, 3 and 4 remove and add favourites: A, B, X, Y.
        const SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                    SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
        for (int i = 0; i < 4; ++i) {
            if (SDL_GameControllerGetButton(controller_, buttons[i]))
                reading.buttons |= 1u << i;
        }
        return reading;
    }
    if (SDL_JoystickNumAxes(joystick_) >= 2) {
        reading.x = AxisValue(SDL_JoystickGetAxis(joystick_, 0));
        reading.y = AxisValue(SDL_JoystickGetAxis(joystick_, 1));
    }
    if (SDL_JoystickNumHats(joystick_) >= 1) {
        const Uint8 hat = SDL_JoystickGetHat(joystick_, 0);
        if (hat & SDL_HAT_LEFT)
            reading.x = kAxisLow;
        if (hat & SDL_HAT_RIGHT)
            reading.x = kAxisHigh;
        if (hat & SDL_HAT_UP)
            reading.y = kAxisLow;
        if (hat & SDL_HAT_DOWN)
            reading.y = kAxisHigh;
    }
    const int count = SDL_JoystickNumButtons(joystick_);
    for (int i = 0; i < 4 && i < count; ++i) {
        if (SDL_JoystickGetButton(joystick_, i))
            reading.buttons |= 1u << i;
    }
    return reading;
}

} // namespace quelix

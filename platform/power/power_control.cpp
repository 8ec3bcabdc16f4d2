/*
 * Builds logind's Manager.PowerOff request with interactive set to false and sends it on the given
 * bus; the fake bus records each call and refuses when told.
 */
#include "platform/power/power_control.h"

namespace quelix {

BusMethodCall LogindPowerControl::PowerOffCall() {
    return {"org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PowerOff",
            false};
}

bool LogindPowerControl::PowerOff(std::string* why) {
    return bus_.Call(PowerOffCall(), why);
}

bool FakeSystemBus::Call(const BusMethodCall& call, std::string* why) {
    calls.push_back(call);
    if (refuse && why)
        *why = refusal;
    return !refuse;
}

} // namespace quelix

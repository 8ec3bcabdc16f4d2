// The system bus through libsystemd's sd-bus.
#include "platform/power/power_control.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace quelix {

bool SdBusSystemBus::Call(const BusMethodCall& call, std::string* why) {
    sd_bus* bus = nullptr;
    // Each call opens its own system bus connection; sd-bus returns negative errno values, hence
    // strerror(-result).
    int result = sd_bus_open_system(&bus);
    if (result < 0) {
        if (why)
            *why = std::string("the system bus cannot be reached: ") + std::strerror(-result);
        return false;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    result = sd_bus_call_method(bus, call.destination.c_str(), call.path.c_str(), call.interface.c_str(),
                                call.member.c_str(), &error, &reply, "b", call.flag ? 1 : 0);
    // A named bus error, such as the service's refusal, is preferred over the bare errno text.
    if (result < 0 && why) {
        if (error.name)
            *why = std::string(error.name) + (error.message ? std::string(": ") + error.message : std::string());
        else
            *why = std::strerror(-result);
    }
    // The error, reply and connection are released whether the call succeeded or not; the
    // connection is flushed before it is closed.
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_flush_close_unref(bus);
    return result >= 0;
}

} // namespace quelix

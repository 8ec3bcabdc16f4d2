#pragma once
// Switching the machine off. The system's login manager (logind) is asked over the system message
// bus, as a desktop's own power-off does: the front end needs no privilege of its own, and the
// system's policy decides whether a cabinet user may do it. The bus sits behind an interface so that
// the request can be checked without powering anything off.
#include <string>
#include <vector>

namespace quelix {

// One method call on the system bus with a single boolean argument (logind's power actions take
// "interactive" and nothing else).
struct BusMethodCall {
    std::string destination;
    std::string path;
    std::string interface;
    std::string member;
    bool flag = false;
};

class SystemBus {
public:
    virtual ~SystemBus() = default;
    // True when the call was answered without an error; otherwise *why (when given) says what the
    // bus or the service answered.
    virtual bool Call(const BusMethodCall& call, std::string* why = nullptr) = 0;
};

// The machine's system bus through sd-bus; each call opens and closes its own connection (a power-off
// is asked once in a run).
class SdBusSystemBus final : public SystemBus {
public:
    bool Call(const BusMethodCall& call, std::string* why = nullptr) override;
};

// For tests: records the calls and answers as told.
class FakeSystemBus final : public SystemBus {
public:
    bool Call(const BusMethodCall& call, std::string* why = nullptr) override;

    std::vector<BusMethodCall> calls;
    bool refuse = false;
    std::string refusal = "org.freedesktop.DBus.Error.AccessDenied: refused by the test";
};

class PowerControl {
public:
    virtual ~PowerControl() = default;
    // Asks for the machine to be switched off; true when the request was accepted (the system then
    // stops every program, this one included, in its own time).
    virtual bool PowerOff(std::string* why = nullptr) = 0;
};

// logind's Manager.PowerOff, not interactive (a cabinet has nobody to type an administrator password).
class LogindPowerControl final : public PowerControl {
public:
    explicit LogindPowerControl(SystemBus& bus) : bus_(bus) {}
    bool PowerOff(std::string* why = nullptr) override;

    static BusMethodCall PowerOffCall();

private:
    SystemBus& bus_;
};

// Refuses every request and counts them: what runs where no power control was given (tests, the test
// driver), so that nothing there can switch the machine off.
class RefusingPowerControl final : public PowerControl {
public:
    bool PowerOff(std::string* why = nullptr) override {
        ++requests;
        if (why)
            *why = "no power control";
        return false;
    }
    int requests = 0;
};

} // namespace quelix

#pragma once
// The display device that menu frames are composed on: the one the services name, else the one behind
// the front end's screen (a front end set up without naming it still draws).
namespace quelix {

class DisplayDevice;
struct Services;

DisplayDevice* MenuDisplay(Services& services);

} // namespace quelix

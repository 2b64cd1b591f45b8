// The station test level with the machines' types registered as well: the machine tests'
// own scene, so the station tests never link the machines.
#pragma once

#include "machines/RegisterMachineTypes.h"
#include "stations/StationScene.h"

namespace machinetest {

struct MachineStations : stationtest::StationScene {
  MachineStations() { game::RegisterMachineTypes(engine.types()); }
};

}  // namespace machinetest

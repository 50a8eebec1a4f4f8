/*
 * Defines the working variables declared in dtvpglob.h, one copy per thread, each
 * constant-initialised to zero before any evaluation runs.
 */
#include "dtvpglob.h"

namespace steam {

thread_local constinit int Region = 0;
thread_local constinit int Mode = 0;
thread_local constinit std::array<double, 2> Target{};
thread_local constinit TSteamState WorkState{};
thread_local constinit TSteamState SatLiquid{};
thread_local constinit TSteamState SatVapour{};
thread_local constinit double SatTemp = 0.0;

}  // namespace steam

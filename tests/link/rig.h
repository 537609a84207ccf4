// A radio exchange on virtual time: the program's data, the byte layer on a fake line,
// the in-process simulated radio at the far end, and scripted answers.
#pragma once

#include <gtest/gtest.h>

#include "link/scripted_dialogs.h"
#include "model/radio_model.h"
#include "platform/fake_serial.h"
#include "protocol/radio_link.h"
#include "protocol/radio_transfer.h"
#include "sim/radio_sim.h"

namespace rm::test {

// Everything that counts as the program's data.
struct DataSnapshot {
  RadioImage image;
  std::array<uint8_t, kSystemCount * kSystemBlockSize> systems;
  std::array<uint8_t, kTuningBlockSize> tuning;
  std::array<uint8_t, kDtmfBlockSize> dtmf;
  std::array<uint8_t, kGeneralBlockSize> general;
  ModelVariant variant;
  bool operator==(const DataSnapshot&) const = default;
};

inline DataSnapshot Snapshot(const RadioModel& m) {
  return {m.image, m.systemBlocks, m.tuningBlock, m.dtmfBlock, m.generalBlock, m.Variant()};
}

// Radio memory that differs from New data in every block, with a valid identity.
inline void FillPattern(sim::RadioSim& radio, uint8_t salt) {
  std::array<uint8_t, kIdentitySize + 1> identity{};
  std::copy_n(radio.memory.begin() + kGeneralImageOffset, identity.size(), identity.begin());
  for (size_t i = 0; i < kImageSize; ++i) radio.memory[i] = static_cast<uint8_t>(i * 7 + salt + (i >> 8));
  std::copy(identity.begin(), identity.end(), radio.memory.begin() + kGeneralImageOffset);
  radio.SetPassword("");
}

struct Rig {
  FakeClock clock;
  FakeSerial serial{clock};
  sim::RadioSim radio;
  RadioModel model;
  RadioLink link{&serial, clock, [] { return std::string("/dev/ttyUSB0"); }};
  ScriptedDialogs dialogs;
  RadioTransfer transfer{model, link, dialogs};

  Rig() {
    serial.Attach(&radio);
    model.BlocksToImage();
  }
  // Frames the PC sent that begin with this byte.
  int FramesStartingWith(uint8_t first) const {
    int n = 0;
    for (const auto& f : radio.frames) n += !f.empty() && f[0] == first;
    return n;
  }
};

}  // namespace rm::test

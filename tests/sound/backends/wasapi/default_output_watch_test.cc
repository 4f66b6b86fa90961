#include "sound/backends/wasapi/default_output_watch.h"

#include <gtest/gtest.h>

namespace {

// The system's notifications, driven by hand: only a new default output for
// playback in the role the stream opens (the console's) moves the stream.
TEST(DefaultOutputWatchTest, OnlyANewDefaultOutputForPlaybackMovesTheStream) {
  const struct {
    EDataFlow flow;
    ERole role;
    bool moves;
  } kChanges[] = {
      {eRender, eConsole, true},
      {eRender, eMultimedia, false},
      {eRender, eCommunications, false},
      {eCapture, eConsole, false},
  };
  for (const auto& [flow, role, moves] : kChanges) {
    DefaultOutputWatch watch;
    watch.reset();
    EXPECT_EQ(watch.OnDefaultDeviceChanged(flow, role, L"{0.0.0.00000000}.{headset}"), S_OK);
    EXPECT_EQ(watch.changed(), moves) << "flow " << flow << ", role " << role;
    watch.reset();
    EXPECT_FALSE(watch.changed()) << "a change before reset() is old news";
  }
}

// The system reaches the watch through IUnknown as an IMMNotificationClient.
TEST(DefaultOutputWatchTest, AnswersAsANotificationClient) {
  DefaultOutputWatch watch;
  void* object = nullptr;
  EXPECT_EQ(watch.QueryInterface(__uuidof(IMMNotificationClient), &object), S_OK);
  EXPECT_EQ(object, static_cast<IMMNotificationClient*>(&watch));
  EXPECT_EQ(watch.QueryInterface(__uuidof(IMMDeviceEnumerator), &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

}  // namespace

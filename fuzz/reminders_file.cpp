// The reminders file left in the data folder by an earlier run.
#include <memory>

#include "FuzzFiles.h"
#include "platform/notifications/LocalNotifications.h"

namespace {

// Stands in for a real presenter: each reminder counts as shown under the same id, 1, and closing
// one does nothing.
class Silent : public platform::NotificationPresenter {
 public:
  std::optional<std::uint32_t> Show(const platform::LocalNotification&, const platform::NotificationChannel&) override {
    return 1;
  }
  void Close(std::uint32_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::WriteFile(platform::LocalNotifications::kFileName, fuzzing::Bytes(data, size));
  platform::LocalNotifications reminders(std::filesystem::path(fuzzing::Scratch()) / platform::LocalNotifications::kFileName,
                                         std::make_shared<Silent>());
  // No result is compared here: a run fails only if reading the reminders or delivering them
  // crashes.
  reminders.DeliverDue(0);
  return 0;
}

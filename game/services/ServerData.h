#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

// What the server announces: the newest released version of the application. A member missing
// from the server's file leaves its field empty.
struct ServerData {
  std::string version;    // three dot-separated decimal numbers
  std::string eventName;  // carried with the record; nothing reads it
};
SKYSWING_RECORD(ServerData, version, eventName)

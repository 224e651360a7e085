#pragma once

#include <string>

namespace host {

// The device id the Java side answers: 16 hex digits of a SHA-256 over an app-specific prefix and
// the machine id, so it is stable per machine without giving the machine id itself away.
// Falls back to a fixed id when no machine id can be read.
std::string deviceIdFromMachineId(const std::string& machineId);
std::string readDeviceId(const std::string& machineIdPath = "/etc/machine-id");

// Hex SHA-256 of the bytes (64 digits).
std::string sha256Hex(const std::string& bytes);

}  // namespace host

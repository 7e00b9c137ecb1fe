#pragma once
// Identifiers of this install. There is no advertising identifier on this machine, and the
// machine's own id is never handed out: the unique identifier is a random one made here.

#include <functional>
#include <string>

namespace engine {

class DeviceIdentity {
public:
    // Asks for the advertising identifier; the answer comes on the main thread at the start of
    // the next frame (at once when no world runs). Always empty here.
    static void RequestAdvertisingIdentifier(std::function<void(const std::string&)> answer);

    // A random UUID made on first use and kept in the preference store under "device_uid".
    // A stored value that is not a UUID is replaced (and logged).
    static std::string UniqueIdentifier();

    // A fresh random UUID (version 4), lower-case hex.
    static std::string NewUuid();
    static bool IsUuid(const std::string& text);
};

}  // namespace engine

#pragma once
// One logging facade for the whole app. Every line starts with its component's name, which the
// caller writes as part of the text ("AdSdk Already init ads!"), so lines read the same as in the
// game's own diagnostics. Info and warnings can be switched off globally (the services start-up
// does); errors always get through, because bad data must never fail silently.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // Concatenates any streamable values: Log::Infof("ManagerLevel position ", pos).
    template <class... Parts>
    static void Infof(const Parts&... parts) {
        Write(LogLevel::Info, Join(parts...));
    }
    template <class... Parts>
    static void Warningf(const Parts&... parts) {
        Write(LogLevel::Warning, Join(parts...));
    }
    template <class... Parts>
    static void Errorf(const Parts&... parts) {
        Write(LogLevel::Error, Join(parts...));
    }

    static void Write(LogLevel level, std::string_view line);

    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Replaces the output (stderr by default); pass nullptr to restore it. Tests capture lines here.
    static void SetSink(Sink sink);

    template <class... Parts>
    static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

}  // namespace engine

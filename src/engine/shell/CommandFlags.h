#pragma once
// A command line read by a table of flags, so the shell and the game above it each keep their own
// table and parse them the same way: "--name value" or "--name=value", "--help" or "-h". Parsing
// never exits or prints; it returns an error text (empty when the line was good).
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

template <class S>
struct CommandFlag {
    const char* name;
    const char* value;  // nullptr: takes no value
    const char* help;
    // Returns an error text, empty when the value was good.
    std::function<std::string(S&, const std::string&)> apply;
};

// Reads `args` into `out`. Words no flag of the table names go to `rest`, in order, for the layer
// above (the value of a flag the table does not know goes with it); without `rest` they are an error.
template <class S>
std::string ParseCommandFlags(const std::vector<std::string>& args, const std::vector<CommandFlag<S>>& flags,
                              S& out, bool& help, std::vector<std::string>* rest) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (name == "--help" || name == "-h") {
            help = true;
            continue;
        }
        const CommandFlag<S>* flag = nullptr;
        for (const CommandFlag<S>& f : flags) {
            if (name == f.name) flag = &f;
        }
        if (!flag) {
            if (!rest) return "unknown option '" + args[i] + "'";
            rest->push_back(args[i]);
            continue;
        }
        if (flag->value && !inlineValue) {
            if (i + 1 >= args.size()) return name + " needs a value (" + flag->value + ")";
            value = args[++i];
        } else if (!flag->value && inlineValue) {
            return name + " takes no value";
        }
        std::string error = flag->apply(out, value);
        if (!error.empty()) return name + ": " + error;
    }
    return "";
}

// One line per flag: its name and value, then its help text.
template <class S>
std::string CommandFlagsHelp(const std::vector<CommandFlag<S>>& flags) {
    std::ostringstream out;
    for (const CommandFlag<S>& f : flags) {
        std::string left = std::string(f.name) + (f.value ? std::string(" ") + f.value : "");
        out << "  " << left << std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') << f.help << "\n";
    }
    return out.str();
}

}  // namespace engine

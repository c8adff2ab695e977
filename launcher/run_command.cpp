#include <cstdio>

#include "launcher/host_paths.h"
#include "launcher/host_session.h"
#include "launcher/session_setup.h"

namespace launcher {

int run_package_command(const Options& options) {
    std::optional<platform::SessionConfig> config = prepared_session_config(options);
    if (!config) {
        return 1;
    }
    HostSession session(*config);
    velora_host::TypedCommand command =
        velora_host::command_from_tokens(options.program, options.arguments);
    for (const std::string& outside : convert_host_paths(command)) {
        std::fprintf(stderr, "velora: %s is not on a mapped drive (see --drive)\n",
                     outside.c_str());
    }
    bool ended = false;
    session.shell().on_command_end = [&ended] { ended = true; };
    session.shell().run(command);
    if (!session.run_until([&ended] { return ended; })) {
        return 1;
    }
    return session.shell().exit_code() & 0xFF;
}

}  // namespace launcher

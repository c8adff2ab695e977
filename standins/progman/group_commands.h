// The DDE commands Program Manager carries out on its groups: CreateGroup, DeleteGroup,
// ShowGroup, AddItem and ExitProgman.
#pragma once

#include <vector>

#include "standins/progman/dde_commands.h"
#include "standins/progman/dde_server.h"

namespace progman {

class ProgramManager;

// Carries out the commands in order and stops at the first that fails (an unknown name, a
// missing argument, a group that is not there); the request is then refused as a whole, though
// the commands before it stay done.
ExecuteOutcome execute_commands(ProgramManager& manager, const std::vector<DdeCommand>& commands);

}  // namespace progman

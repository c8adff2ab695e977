#include "install_fixture.h"

namespace install::testing {
namespace {

class InstallGroupsTest : public InstallTest {};

TEST_F(InstallGroupsTest, PlaceholderRuns) {}

}  // namespace
}  // namespace install::testing

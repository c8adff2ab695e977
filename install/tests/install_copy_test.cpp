#include "install_fixture.h"

namespace install::testing {
namespace {

class InstallCopyTest : public InstallTest {};

TEST_F(InstallCopyTest, PlaceholderRuns) {}

}  // namespace
}  // namespace install::testing

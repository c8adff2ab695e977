// Several processes writing one profile file at once, and a writer killed while writing: each
// writer is a child process, as each session is one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kernel/profile/profile_file.h"
#include "kernel/tests/profile_test_support.h"
#include "testing/session_fixture.h"

namespace platform {
namespace {

class ProfileWritersTest : public ::testing::Test {
  protected:
    // Runs `work` in a child process; its exit status is 0 when `work` returned true.
    static pid_t start_writer(const std::function<bool()>& work) {
        pid_t child = ::fork();
        if (child == 0) {
            ::_exit(work() ? 0 : 1);
        }
        return child;
    }
    static int exit_status(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    std::vector<std::string> names_in_folder() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            out.push_back(entry.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    testing::TempFolder folder;
    std::filesystem::path path = folder.path() / "WIN.INI";
};

TEST_F(ProfileWritersTest, ConcurrentWritersKeepEachOthersKeys) {
    constexpr int writers = 6;
    constexpr int keys_each = 15;
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        children.push_back(start_writer([this, writer] {
            ProfileFile file(path);
            for (int key = 0; key < keys_each; ++key) {
                std::string name = "w" + std::to_string(writer) + "k" + std::to_string(key);
                if (!file.set_value("Shared", name, "1")) {
                    return false;
                }
            }
            return true;
        }));
    }
    for (pid_t child : children) {
        EXPECT_EQ(exit_status(child), 0);
    }
    std::optional<std::vector<std::string>> keys = ProfileFile(path).keys("Shared");
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->size(), size_t{writers * keys_each}) << "keys were lost";
    EXPECT_EQ(names_in_folder(), std::vector<std::string>{"WIN.INI"});
}

TEST_F(ProfileWritersTest, AWriterKilledWhileWritingLeavesACompleteFileAndNoNewFile) {
    ASSERT_TRUE(ProfileFile(path).set_value("Kept", "key", "old"));
    for (int round = 0; round < 5; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = start_writer([this, &ready] {
            ProfileFile file(path);
            std::string bulk(4000, 'x');
            for (int count = 0;; ++count) {
                file.set_value("Busy", "count", std::to_string(count) + bulk);
                if (count == 3) {
                    (void)!::write(ready[1], "!", 1);
                }
            }
            return true;
        });
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        exit_status(child);

        EXPECT_EQ(ProfileFile(path).value("Kept", "key"), "old");
        std::vector<std::string> names = names_in_folder();
        // A killed writer's lock file is taken over by the next writer, and so is the new file
        // of one killed between naming it and renaming it over the target.
        std::erase(names, ".WIN.INI.lock");
        std::erase(names, ".WIN.INI.new");
        EXPECT_EQ(names, std::vector<std::string>{"WIN.INI"}) << "round " << round;
        ASSERT_TRUE(ProfileFile(path).set_value("Kept", "round", std::to_string(round)));
        EXPECT_EQ(names_in_folder(), std::vector<std::string>{"WIN.INI"});
    }
}

}  // namespace
}  // namespace platform

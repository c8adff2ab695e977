#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar.h"
#include "calendar_labels.h"

namespace {

const int FIRST_YEAR = 1;
const int LAST_YEAR = 9999;
const char REFERENCE_HEADER[] = "Su Mo Tu We Th Fr Sa";
const size_t BLOCK_WIDTH = sizeof REFERENCE_HEADER - 1;

// One month as the reference calendar printed it.
struct ReferenceMonth {
    std::string name;
    int first_weekday = -1;
    int first_day = 0;
    int day_count = 0;
};

// cal writes a line at a time, which is slow into a pipe, so the range is split into chunks of
// years, each printed by its own cal process into a file, all running at once.
const int YEARS_PER_CHUNK = 1000;

struct ReferenceChunk {
    int first_year = 0;
    int year_count = 0;
    std::string path;
    pid_t pid = -1;
};

// Starts cal for one chunk: it prints the month given and the months after it, three to a row,
// each row a line of names, the weekday header and the week lines under it. Returns the spawn
// error, 0 on success.
int start_chunk(ReferenceChunk& chunk) {
    std::string months_after = std::to_string(chunk.year_count * 12 - 1);
    std::string year = std::to_string(chunk.first_year);
    const char* arguments[] = {"cal", "-A", months_after.c_str(), "1", year.c_str(), nullptr};
    std::string path_variable = std::string("PATH=") + (getenv("PATH") ? getenv("PATH") : "");
    const char* environment[] = {"LC_ALL=C", path_variable.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, chunk.path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int error =
        posix_spawnp(&chunk.pid, "cal", &actions, nullptr, const_cast<char* const*>(arguments),
                     const_cast<char* const*>(environment));
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

int wait_for_chunk(const ReferenceChunk& chunk) {
    int status = 0;
    if (waitpid(chunk.pid, &status, 0) != chunk.pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

std::vector<std::string> read_lines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A week line holds day numbers and blanks; the weeks of a row of months end at the first line
// without a number.
bool is_week_line(const std::string& line) {
    return line.find_first_not_of(" 0123456789") == std::string::npos &&
           line.find_first_not_of(' ') != std::string::npos;
}

std::string word_at(const std::string& line, size_t column) {
    std::string text = column < line.size() ? line.substr(column, BLOCK_WIDTH) : "";
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        return "";
    }
    return text.substr(start, text.find(' ', start) - start);
}

void read_week_line(const std::string& line, size_t column, ReferenceMonth& month) {
    for (int weekday = 0; weekday < 7; ++weekday) {
        size_t cell = column + static_cast<size_t>(weekday) * 3;
        if (cell >= line.size()) {
            return;
        }
        std::string digits = line.substr(cell, 2);
        if (digits.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        if (month.day_count == 0) {
            month.first_weekday = weekday;
            month.first_day = std::stoi(digits);
        }
        ++month.day_count;
    }
}

// Finds every weekday header; the line above names the months of its blocks and the lines below
// that hold only digits and blanks are their weeks.
std::vector<ReferenceMonth> parse_months(const std::vector<std::string>& lines) {
    std::vector<ReferenceMonth> months;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<size_t> columns;
        for (size_t at = lines[i].find(REFERENCE_HEADER); at != std::string::npos;
             at = lines[i].find(REFERENCE_HEADER, at + BLOCK_WIDTH)) {
            columns.push_back(at);
        }
        for (size_t column : columns) {
            ReferenceMonth month;
            month.name = word_at(lines[i - 1], column);
            for (size_t week = i + 1; week < lines.size() && is_week_line(lines[week]); ++week) {
                read_week_line(lines[week], column, month);
            }
            months.push_back(month);
        }
    }
    return months;
}

class ReferenceCalendarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "almanac-cal-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot create a temporary directory";
        directory_ = pattern;
    }
    void TearDown() override {
        if (!directory_.empty()) {
            std::filesystem::remove_all(directory_);
        }
    }

    // Fills `months` with every month of the range, January of FIRST_YEAR first.
    void read_reference_months(std::vector<ReferenceMonth>& months) {
        std::vector<ReferenceChunk> chunks;
        for (int year = FIRST_YEAR; year <= LAST_YEAR; year += YEARS_PER_CHUNK) {
            ReferenceChunk chunk;
            chunk.first_year = year;
            chunk.year_count = std::min(YEARS_PER_CHUNK, LAST_YEAR - year + 1);
            chunk.path = directory_ + "/" + std::to_string(year);
            int error = start_chunk(chunk);
            ASSERT_NE(error, ENOENT)
                << "the reference calendar 'cal' is not installed: install the Debian package ncal";
            ASSERT_EQ(error, 0) << "cannot start cal: " << std::strerror(error);
            chunks.push_back(chunk);
        }
        for (const ReferenceChunk& chunk : chunks) {
            ASSERT_EQ(wait_for_chunk(chunk), 0)
                << "cal failed for the years from " << chunk.first_year;
        }
        for (const ReferenceChunk& chunk : chunks) {
            std::vector<ReferenceMonth> chunk_months = parse_months(read_lines(chunk.path));
            ASSERT_EQ(chunk_months.size(), static_cast<size_t>(chunk.year_count * 12))
                << "months read from cal's output for the years from " << chunk.first_year;
            months.insert(months.end(), chunk_months.begin(), chunk_months.end());
        }
    }

  private:
    std::string directory_;
};

TEST_F(ReferenceCalendarTest, EveryMonthOfYearsOneTo9999AgreesWithCal) {
    std::vector<ReferenceMonth> months;
    ASSERT_NO_FATAL_FAILURE(read_reference_months(months));

    int mismatches = 0;
    for (int year = FIRST_YEAR; year <= LAST_YEAR; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const ReferenceMonth& reference =
                months[static_cast<size_t>((year - 1) * 12 + month - 1)];
            ASSERT_EQ(reference.name.rfind(month_name(static_cast<int16_t>(month)), 0), 0u)
                << "cal's output out of step at " << month << "/" << year << ": " << reference.name;
            ASSERT_EQ(reference.first_day, 1) << month << "/" << year;
            MonthLayout layout =
                lay_out_month(static_cast<int16_t>(year), static_cast<int16_t>(month));
            if (layout.first_weekday != reference.first_weekday ||
                layout.length != reference.day_count) {
                if (++mismatches <= 20) {
                    ADD_FAILURE() << month << "/" << year << ": first weekday "
                                  << layout.first_weekday << ", " << layout.length
                                  << " days; cal: first weekday " << reference.first_weekday << ", "
                                  << reference.day_count << " days";
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace

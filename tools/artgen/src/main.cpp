// artgen: draws every picture of the game into <out>/Images and a contact sheet for review.
//   artgen --out DIR [--only faces,backs,bgs,ui,promo,sheet] [--threads N] [--fonts DIR] [--cjk FILE]
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Draw.h"
#include "Jobs.h"

namespace {

// Counts the CPUs this process may run on, so one pinned to 4 of 16 cores starts with 4 threads.
// If the affinity call fails, 2 is used.
int AvailableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::set<std::string> only;
    int threads = AvailableCores();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the word after the option by advancing the loop's own i, so the loop does not read
        // that word as an option. With nothing left it ends the program with status 2, like the
        // other usage errors.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "artgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out") {
            out = value();
        } else if (a == "--only") {
            std::stringstream ss(value());
            // Several --only options add up in the same set.
            for (std::string item; std::getline(ss, item, ',');) only.insert(item);
        } else if (a == "--threads") {
            // atoi gives 0 for text that is not a number, and max turns that, like a negative
            // count, into 1.
            threads = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--fonts") {
            std::string dir = value();
            artgen::SetFontDir(dir, ARTGEN_CJK_COLLECTION);
        } else if (a == "--review") {
            // Review aid: --review OUT.png SCALE files... puts the files side by side, enlarged.
            std::string target = value();
            double scale = std::atof(value().c_str());
            // After two value() calls i stands on the scale, so the files begin at i + 1. All
            // remaining words count as files, even ones that look like options, and the return
            // comes before the check for --out.
            std::vector<std::string> files(argv + i + 1, argv + argc);
            return artgen::WriteReview(files, scale, target) ? 0 : 1;
        } else {
            std::fprintf(stderr, "usage: artgen --out DIR [--only faces,backs,bgs,ui,promo,sheet] [--threads N]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "artgen: --out DIR is required\n");
        return 2;
    }
    // An empty set means that no --only was given, so every group is wanted.
    auto wanted = [&](const char* group) { return only.empty() || only.count(group) > 0; };
    auto start = std::chrono::steady_clock::now();

    std::string images = out + "/Images";
    std::filesystem::create_directories(images);
    artgen::JobList jobs;
    // Backgrounds first: they take longest, so the other jobs fill the gaps at the end.
    if (wanted("bgs")) artgen::AddBackgroundJobs(jobs, images);
    if (wanted("faces")) artgen::AddFaceJobs(jobs, images);
    if (wanted("backs")) artgen::AddBackJobs(jobs, images);
    if (wanted("ui")) artgen::AddUiJobs(jobs, images);
    if (wanted("promo")) artgen::AddPromoJobs(jobs, images);
    bool ok = artgen::RunJobs(jobs, threads);
    // The index and the sheet come after the jobs, and each step runs only if everything before it
    // succeeded.
    if (ok && wanted("ui")) ok = artgen::WriteUiIndex(images);
    if (ok && wanted("sheet")) ok = artgen::WriteContactSheet(out);

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu pictures in %.1f s on %d threads%s\n", jobs.size(), seconds, threads,
                ok ? "" : " (FAILED)");
    return ok ? 0 : 1;
}

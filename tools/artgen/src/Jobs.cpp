/*
 * Turns drawing callbacks into PNG files and works through a job list on several threads.
 * FolderPath empties a folder while the list is being built, so it has to run before RunJobs;
 * called later it would delete finished pictures. A failed job is reported on stderr or by its
 * return value and clears one shared flag, while the remaining jobs still run.
 */
#include "Jobs.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <thread>

#include "Draw.h"

namespace artgen {

bool RenderPng(int w, int h, const std::string& path, const std::function<void(cairo_t*)>& draw,
               double scale) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    if (scale != 1.0) cairo_scale(cr, scale, scale);
    draw(cr);
    // A cairo context keeps its first error and ignores later drawing, so one check after the
    // callback covers the whole picture.
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    if (!ok)
        std::fprintf(stderr, "artgen: drawing %s failed: %s\n", path.c_str(),
                     cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    ok = ok && SavePng(surface, path);
    cairo_surface_destroy(surface);
    return ok;
}

bool RunJobs(const JobList& jobs, int threads) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        // The atomic increment hands out each index once, so two workers never run the same job.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                if (!jobs[i].run(jobs[i].path)) ok = false;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "artgen: %s: %s\n", jobs[i].path.c_str(), e.what());
                ok = false;
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too: threads = 4 starts three more, and 1 or less starts none.
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    return ok;
}

std::string FolderPath(const std::string& root, const std::string& folder) {
    std::string dir = root + "/" + folder;
    // Each folder belongs to the generator alone: start it empty so renamed pictures leave no stale files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace artgen

// The list of pictures to draw: each job writes one file, jobs run in parallel on a few threads.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Job {
    std::string path;
    std::function<bool(const std::string& path)> run;
};

using JobList = std::vector<Job>;

// Draws into a fresh transparent ARGB surface of w x h and writes it to `path`. With a scale, the
// drawing's units are that many pixels (a design drawn at a larger size).
bool RenderPng(int w, int h, const std::string& path, const std::function<void(cairo_t*)>& draw,
               double scale = 1.0);

// Runs every job on `threads` threads; returns false if any failed.
bool RunJobs(const JobList& jobs, int threads);

// Creates `root/folder` empty and returns its path.
std::string FolderPath(const std::string& root, const std::string& folder);

void AddFaceJobs(JobList& jobs, const std::string& imagesDir);
void AddBackJobs(JobList& jobs, const std::string& imagesDir);
void AddBackgroundJobs(JobList& jobs, const std::string& imagesDir);
// The UI kit also writes its index (names, sizes, nine-slice insets) once the list is known.
void AddUiJobs(JobList& jobs, const std::string& imagesDir);
// The promoted games' icons (PromoIcon) and pictures (PromoView), 0 to 7.
void AddPromoJobs(JobList& jobs, const std::string& imagesDir);
bool WriteUiIndex(const std::string& imagesDir);
bool WriteContactSheet(const std::string& assetsDir);
bool WriteReview(const std::vector<std::string>& files, double scale, const std::string& path);

}  // namespace artgen

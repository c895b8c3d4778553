// The contact sheet: every background, face set, back and UI picture at small size on one page,
// so a reviewer sees the whole set at a glance.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Draw.h"
#include "Faces.h"
#include "Jobs.h"

namespace artgen {

namespace {

namespace fs = std::filesystem;

// Puts finished PNG files together on overview pages, so the pictures must be written before this
// runs. WriteContactSheet gathers a section for each image folder that exists, and WriteMontage
// adds up the section heights, then draws them down the page. SectionHeight and DrawSection
// compute the same grid separately and must agree, or sections overlap. WriteReview is independent
// of sections and sets pictures at one common scale in wrapping rows.
constexpr int kSheetWidth = 2060;  // thirteen cards to a row
constexpr int kMargin = 24;

struct Section {
    std::string title;
    std::vector<std::string> files;
    int cellW, cellH;
};

// Only builds names and does not look at the disk; a missing file is reported later by
// DrawSection.
std::vector<std::string> Numbered(const std::string& dir, int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) files.push_back(dir + "/" + std::to_string(i) + ".png");
    return files;
}

int SectionHeight(const Section& s) {
    // The minimum of 1 avoids dividing by zero when a cell is wider than the page. For 144 wide
    // cells this gives 2012 / 152 = 13 columns.
    int cols = std::max(1, (kSheetWidth - 2 * kMargin) / (s.cellW + 8));
    // Rounds up: 36 files in 20 columns give 55 / 20 = 2 rows, and an empty section gives 0.
    int rows = (static_cast<int>(s.files.size()) + cols - 1) / cols;
    return 44 + rows * (s.cellH + 8) + 16;
}

void DrawSection(cairo_t* cr, const Section& s, double y) {
    TextPathAt(cr, Font::SansBold, 24, s.title, kMargin, y + 8);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    int cols = std::max(1, (kSheetWidth - 2 * kMargin) / (s.cellW + 8));
    for (size_t i = 0; i < s.files.size(); ++i) {
        double cx = kMargin + (i % cols) * (s.cellW + 8), cy = y + 44 + (i / cols) * (s.cellH + 8);
        cairo_surface_t* img = cairo_image_surface_create_from_png(s.files[i].c_str());
        // On failure cairo returns a surface carrying an error, not null, and it still has to be
        // destroyed. The cell stays empty and the others keep their places.
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "artgen: contact sheet cannot read %s\n", s.files[i].c_str());
            cairo_surface_destroy(img);
            continue;
        }
        int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        // The 1.0 prevents enlarging. A 360 by 200 picture in a 180 by 150 cell gets min(1, 0.5,
        // 0.75) = 0.5.
        double scale = std::min({1.0, double(s.cellW) / w, double(s.cellH) / h});
        cairo_save(cr);
        cairo_translate(cr, cx + (s.cellW - w * scale) / 2, cy + (s.cellH - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, img, 0, 0);
        // The filter belongs to the source pattern, so it must be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
}

}  // namespace

bool WriteMontage(const std::vector<Section>& sections, const std::string& path) {
    int height = kMargin;
    for (const auto& s : sections) height += SectionHeight(s);
    return RenderPng(kSheetWidth, height, path, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.16, 0.18, 0.21);
        cairo_paint(cr);
        double y = kMargin;
        for (const auto& s : sections) {
            DrawSection(cr, s, y);
            y += SectionHeight(s);
        }
    });
}

bool WriteReview(const std::vector<std::string>& files, double scale, const std::string& path) {
    // Rows wrap at 1500 pixels.
    std::vector<cairo_surface_t*> imgs;
    std::vector<std::pair<double, double>> at;
    double x = 8, y = 8, rowH = 0, width = 0;
    for (const auto& f : files) {
        // All pictures are loaded first, because the page size depends on theirs, and stay open
        // until the page is drawn.
        imgs.push_back(cairo_image_surface_create_from_png(f.c_str()));
        double w = cairo_image_surface_get_width(imgs.back()) * scale,
               h = cairo_image_surface_get_height(imgs.back()) * scale;
        // The x > 8 test keeps an overwide picture from wrapping before it has been placed; it
        // takes its own row and widens the page.
        if (x + w > 1500 && x > 8) {
            x = 8;
            y += rowH + 8;
            rowH = 0;
        }
        at.push_back({x, y});
        x += w + 8;
        width = std::max(width, x);
        rowH = std::max(rowH, h);
    }
    bool ok = RenderPng(static_cast<int>(width), static_cast<int>(y + rowH + 8), path, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.2, 0.45, 0.3);
        cairo_paint(cr);
        for (size_t i = 0; i < imgs.size(); ++i) {
            cairo_save(cr);
            cairo_translate(cr, at[i].first, at[i].second);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, imgs[i], 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    });
    for (auto* img : imgs) cairo_surface_destroy(img);
    return ok;
}

bool WriteContactSheet(const std::string& assetsDir) {
    std::string images = assetsDir + "/Images";
    std::vector<Section> sections;
    if (fs::exists(images + "/BgSmall"))
        sections.push_back({"Backgrounds", Numbered(images + "/BgSmall", 36), 90, 160});
    for (int d = 0; d < kFaceDesignCount; ++d) {
        std::string dir = images + "/CardFace" + std::to_string(d);
        if (!fs::exists(dir)) continue;
        std::vector<std::string> files;
        // Takes one card of each rank position while cycling through the four groups of 13: 0, 14,
        // 28, 42, 4, 18 and so on.
        for (int i = 0; i < 13; ++i) files.push_back(dir + "/" + std::to_string((i % 4) * 13 + i) + ".png");
        sections.push_back(
            {"Card faces " + std::to_string(d) + ": " + FaceDesignAt(d).name, files, 144, 195});
    }
    if (fs::exists(images + "/CardFaceSmall"))
        sections.push_back(
            {"Face previews", Numbered(images + "/CardFaceSmall", kFaceDesignCount), 180, 150});
    if (fs::exists(images + "/CardBack"))
        sections.push_back({"Card backs", Numbered(images + "/CardBack", 27), 96, 130});
    if (fs::exists(images + "/UI")) {
        std::vector<std::string> ui;
        for (const auto& e : fs::directory_iterator(images + "/UI")) {
            if (e.path().extension() == ".png") ui.push_back(e.path().string());
        }
        // Directory order is unspecified, so sorting keeps the layout stable between runs.
        std::sort(ui.begin(), ui.end());
        sections.push_back({"UI kit", ui, 110, 110});
    }
    return WriteMontage(sections, assetsDir + "/contact_sheet.png");
}

}  // namespace artgen

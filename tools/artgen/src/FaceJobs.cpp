/*
 * Queues the image jobs for the card faces: 52 full-size cards for each design, then one small fan
 * preview for each design. Queueing draws nothing; each entry pairs an output path with a lambda
 * that renders that PNG when it is called.
 */
#include <string>

#include "Faces.h"
#include "Jobs.h"

namespace artgen {

namespace {

constexpr int kPreviewWidth = 180;
constexpr int kPreviewHeight = 150;

// Preview of a face set: a small fan of a number card and two court cards.
void DrawFacePreview(cairo_t* cr, const FaceDesign& d) {
    const int cards[] = {48, 11, 25};  // 10 diamonds, Q spades, K hearts in front
    const double angles[] = {-0.34, 0.0, 0.34};
    double scale = 0.56;
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, kPreviewWidth / 2.0, kPreviewHeight * 0.9);
        cairo_rotate(cr, angles[i]);
        // Puts the card's bottom centre 6 preview pixels above the pivot, so the three cards fan
        // out around one point. The scaling comes after this step, so the card size has to be
        // multiplied by scale here.
        cairo_translate(cr, -kCardWidth * scale / 2, -kCardHeight * scale - 6);
        cairo_scale(cr, scale, scale);
        SoftShadow(cr, 2, 3, kCardWidth - 4, kCardHeight - 4, kCardRadius, 6, 0.25);
        DrawFace(cr, d, cards[i]);
        cairo_restore(cr);
    }
}

}  // namespace

void AddFaceJobs(JobList& jobs, const std::string& imagesDir) {
    for (int design = 0; design < kFaceDesignCount; ++design) {
        std::string dir = FolderPath(imagesDir, "CardFace" + std::to_string(design));
        for (int card = 0; card < 52; ++card) {
            // Design and card are captured by value because the job outlives the loop iteration.
            // The file number is the card id, so 25.png is suit 25 / 13 + 1 = 2, rank 25 % 13 + 1
            // = 13.
            jobs.push_back(
                {dir + "/" + std::to_string(card) + ".png", [design, card](const std::string& path) {
                     return RenderPng(
                         kCardArtWidth, kCardArtHeight, path,
                         [&](cairo_t* cr) { DrawFace(cr, FaceDesignAt(design), card); }, kCardArtScale);
                 }});
        }
    }
    std::string small = FolderPath(imagesDir, "CardFaceSmall");
    for (int design = 0; design < kFaceDesignCount; ++design) {
        jobs.push_back({small + "/" + std::to_string(design) + ".png", [design](const std::string& path) {
                            return RenderPng(kPreviewWidth, kPreviewHeight, path,
                                             [&](cairo_t* cr) { DrawFacePreview(cr, FaceDesignAt(design)); });
                        }});
    }
}

}  // namespace artgen

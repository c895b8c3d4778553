#pragma once
// A draw-one deal and a line of taps after which it is still winnable, and the one tap that then
// loses it (found with the solver, checked by it in the tests). A tap is (pile, card index); pile -1
// is the stock.
#include <utility>
#include <vector>

#include "game/model/TableModel.h"

namespace status_test {

inline const std::vector<int> LOSING_DEAL = {
    46, 11, 3,  5,  49, 21, 1,  33, 20, 9,  6,  12, 44, 0,  51, 8,  35, 2,  47, 28, 23, 38, 41, 26, 43, 17,
    25, 36, 37, 50, 29, 27, 24, 18, 19, 34, 14, 42, 16, 13, 7,  48, 30, 10, 31, 22, 45, 32, 39, 15, 4,  40};

inline const std::vector<std::pair<int, int>> WINNABLE_LINE = {
    {-1, 0}, {-1, 0}, {9, 3},  {8, 2},  {-1, 0}, {11, 6}, {8, 2},  {11, 6}, {-1, 0}, {-1, 0},
    {-1, 0}, {8, 2},  {-1, 0}, {11, 6}, {1, 6},  {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {8, 2},
    {-1, 0}, {11, 6}, {1, 10}, {-1, 0}, {8, 2},  {-1, 0}, {-1, 0}, {-1, 0}, {11, 6}, {8, 2},
    {11, 6}, {8, 2},  {-1, 0}, {-1, 0}, {1, 15}, {1, 14}, {11, 6}};

inline const std::pair<int, int> LOSING_TAP = {9, 2};

inline bool Play(game::TableModel& table, std::pair<int, int> tap) {
    return (tap.first < 0 ? table.TapStock() : table.TapCard(tap.first, tap.second)).Applied();
}

}  // namespace status_test

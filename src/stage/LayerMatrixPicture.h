#pragma once
// The picture on which the layout window paints the cells of a matrix layer: its place in the
// window and the last paint of every cell, all in twips.
#include <cstdint>
#include <map>
#include <utility>

struct LayerMatrixPicture {
    struct Cell {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; // filled rectangle
        int32_t colour = 0;
        bool selected = false;                  // a red strip from (x1, y1) to (x2, y1 + 24)
    };

    bool visible = false;
    double left = 0, top = 0, width = 0, height = 0;
    std::map<std::pair<int, int>, Cell> cells; // by (column, row), both from 0

    void hide()
    {
        visible = false;
        cells.clear();
    }
};

// NewsGridColors: the colour-scheme entries the headline grids paint with (the K-line news
// list, the symbol-detail news grid, the news bar and the news pane's headline list).
#pragma once

struct NewsGridColors
{
    static constexpr int BG = 20;
    static constexpr int Text = 21;
    static constexpr int GridBG1 = 58;
    static constexpr int GridBG2 = 59;
    static constexpr int MouseOver = 202; // "News_MouseOver"
};

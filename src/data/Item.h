#pragma once
// A song-file record kept from an older song format; nothing in the game reads it.

#include <string>
#include <utility>

struct Item {
    std::string path;
    std::string name;
    float bmp = 0;
    float startTime = 0;
    int diamonds = 0;
    std::string type;
    int version = 0;

    Item() = default;
    Item(std::string path_, std::string name_, float bmp_, float startTime_, int diamonds_, std::string type_,
         int version_)
        : path(std::move(path_)),
          name(std::move(name_)),
          bmp(bmp_),
          startTime(startTime_),
          diamonds(diamonds_),
          type(std::move(type_)),
          version(version_) {}

    void UpdateBPM(float bmp_, float startTime_) {
        bmp = bmp_;
        startTime = startTime_;
    }
};

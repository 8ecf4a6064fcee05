// SPDX-License-Identifier: MIT
#pragma once
// One group of an AudioMixer: the sources that name it (AudioSource::
// outputGroup) are summed, filtered and scaled together, then passed on to
// the parent group (or the output).

#include <string>

namespace engine::audio {

struct AudioMixerGroup {
    std::string name;               // what sources name; unique among all mixers of a system
    std::string parent;             // a group of the same mixer added before; empty: the output
    float volumeDecibels = 0;       // fixed volume, used when volumeParameter is empty
    std::string volumeParameter;    // exposed parameter (decibels) the volume follows
    std::string lowpassParameter;   // exposed parameter (hertz) of a low-pass cutoff; empty: none
    std::string highpassParameter;  // exposed parameter (hertz) of a high-pass cutoff; empty: none
};

}  // namespace engine::audio

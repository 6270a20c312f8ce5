#pragma once

// The pop-up windows the frame creates once, with the page set, and keeps for reuse.
enum class KeptWindowId {
    DongFinder,    // VCMiniDongFinder
    FavoriteAddr,  // VCMiniFavoriteAddr
    PhoneFinder,   // VCMiniPhoneFinder
    AgentSelector, // VCMiniAgentSelector
    PathSelector,  // VCMiniPathSelector
};

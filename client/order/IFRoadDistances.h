#pragma once

#include <cstdint>
#include <functional>

// Asks the quick server for the road distance between two points; the answer comes later, by request
// number. The quick-server link implements it; without a link nothing is asked and every leg keeps its
// straight-line distance.
// Thread use: RequestDistance and SetAnswerHandler from any thread; answers are delivered on the thread
// the link runs on (the user-interface thread in the client).
class IFRoadDistances {
public:
    virtual ~IFRoadDistances() = default;

    // Called for each answer with the request's number and the distance in metres.
    using AnswerHandler = std::function<void(int32_t requestNo, double metres)>;

    // Sends one request for the two points (x1, y1) and (x2, y2); false when it could not be sent, and then
    // no answer comes.
    virtual bool RequestDistance(int32_t requestNo, double x1, double y1, double x2, double y2) = 0;
    // Who receives the answers (one receiver at a time); an empty handler stops them.
    virtual void SetAnswerHandler(AnswerHandler handler) = 0;
};

// Asks nothing: for programs without a quick-server link.
// Thread use: any thread.
class NullRoadDistances final : public IFRoadDistances {
public:
    bool RequestDistance(int32_t, double, double, double, double) override { return false; }
    void SetAnswerHandler(AnswerHandler) override {}
};

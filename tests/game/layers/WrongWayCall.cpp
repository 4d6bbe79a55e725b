// A file of core that reaches economy by declaring one of its functions by hand, which no include
// check sees. Built only by the test GameLayers.RefusesWrongWayCall: its link must fail.
namespace game::crit {
int MachinePriceLevel(int maxCarLevel);
}

int main() {
    return game::crit::MachinePriceLevel(10) > 0 ? 0 : 1;
}

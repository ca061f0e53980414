/*
 * Holds the model table and its links; starting over resets just the count, while freeing empties
 * each entry, byte code included, but leaves the count.
 */
#include "game/assets/polymodel.h"

std::array<polymodel, MAX_POLYGON_MODELS> Polygon_models;
int N_polygon_models = 0;
std::array<FixedString<12>, MAX_POLYGON_MODELS> Qof_names;
ModelLinks Dying_modelnums = no_model_links();
ModelLinks Dead_modelnums = no_model_links();
int exit_modelnum = 0;
int destroyed_exit_modelnum = 0;

void init_polygon_models()
{
    N_polygon_models = 0;
}

void free_polygon_models()
{
    for (polymodel& model : Polygon_models)
        model = {};
}

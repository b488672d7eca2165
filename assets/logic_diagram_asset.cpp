// The program's picture of the logic diagram, compiled in: its painter is the
// one the circuit viewer paints the level boxes with (drawing/circuit).

#include "asset_registry.h"
#include "circuit_pictures.h"

namespace circuit_pictures {

QImage drawLogicDiagram()
{
    return assets::paintScaled(diagramWidth, diagramHeight, 1.0, paintLogicDiagram);
}

} // namespace circuit_pictures

LABWORKS_PAINTED_ASSET(logic_diagram, "logic_diagram.png", circuit_pictures::diagramWidth,
                       circuit_pictures::diagramHeight, circuit_pictures::paintLogicDiagram);

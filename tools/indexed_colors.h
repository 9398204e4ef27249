#pragma once
// Turns true-colour pictures into 8-bit ones with a colour table (median
// cut), for the demo's palette pictures.
#include <QImage>
#include <QList>
#include <vector>

// At most 256 colours for all the pictures together; pictures with no more
// colours than that between them keep them exactly.
QList<QRgb> SharedColorTable(const std::vector<QImage>& pictures);

// The picture in the table's colours, error-diffused where a colour is
// missing from the table.
QImage ToIndexed8(const QImage& picture, const QList<QRgb>& table);

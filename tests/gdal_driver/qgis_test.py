"""A plan directory in QGIS through the LHX driver plugin, without a display.

QGIS's OGR provider opens every layer of the sample plan directory; each is valid with the
counts of lhx-cli gis, the stand groups in S-JTSK / Krovak East North with the extent of
lhx-cli gis's GeoPackage. The shipped style gives the age classes with the window's legend
and labels the groups; the stand groups are rendered with it to a PNG. The GeoPackage of
lhx-cli gis carries the same style as the stand groups' default style.

Usage (GDAL_DRIVER_PATH naming the plugin's directory, QT_QPA_PLATFORM=offscreen):
  python3 qgis_test.py PLAN_DIR STYLE.qml LHX_GIS.gpkg OUT.png
"""
import sys

from qgis.core import (QgsApplication, QgsMapRendererSequentialJob, QgsMapSettings,
                       QgsVectorLayer)
from qgis.PyQt.QtCore import QSize
from qgis.PyQt.QtGui import QColor

EXPECTED_COUNTS = {"PSK": 48, "BZL": 1, "JP": 1, "OP": 2, "KBO": 1, "KLO": 168, "KPO": 52,
                   "KTO": 57, "ODD": 4, "DIL": 8, "POR": 8, "ETZ": 71, "DRV": 150}
# The first legend rows, as the window's legend names the classes.
EXPECTED_LEGEND = ["0 (holina)", "1 (1–20 let)", "2 (21–40 let)"]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def open_layer(source, name):
    return QgsVectorLayer(f"{source}|layername={name}", name, "ogr")


def categorized(layer):
    renderer = layer.renderer()
    return renderer is not None and renderer.type() == "categorizedSymbol"


def run_checks(plan, style, gpkg, png):
    for name, count in EXPECTED_COUNTS.items():
        layer = open_layer(plan, name)
        check(layer.isValid(), f"{name}: not valid")
        check(layer.dataProvider().storageType() == "LHX",
              f"{name}: opened by {layer.dataProvider().storageType()}")
        check(layer.featureCount() == count, f"{name}: {layer.featureCount()} features, not {count}")

    groups = open_layer(plan, "PSK")
    written = open_layer(gpkg, "PSK")
    check(groups.crs().authid() == "EPSG:5514", f"PSK in {groups.crs().authid()}")
    check(groups.extent() == written.extent(),
          f"PSK extent {groups.extent().toString()} != {written.extent().toString()}")

    message, loaded = groups.loadNamedStyle(style)
    check(loaded, f"{style}: {message}")
    check(categorized(groups), "the style is no categorized renderer")
    labels = [category.label() for category in groups.renderer().categories()]
    check(labels[:3] == EXPECTED_LEGEND, f"legend {labels}")
    check(labels[-1] == "bez údaje", f"legend {labels}")
    check(groups.labelsEnabled(), "the groups are not labelled")

    settings = QgsMapSettings()
    settings.setLayers([groups])
    settings.setDestinationCrs(groups.crs())
    settings.setOutputSize(QSize(900, 700))
    settings.setExtent(groups.extent().buffered(groups.extent().width() * 0.02))
    settings.setBackgroundColor(QColor(255, 255, 255))
    job = QgsMapRendererSequentialJob(settings)
    job.start()
    job.waitForFinished()
    image = job.renderedImage()
    check(image.save(png), f"{png} not written")
    # The classes of the sample's groups show in their colours.
    fills = {category.symbol().color().name() for category in groups.renderer().categories()}
    seen = {QColor(image.pixel(x, y)).name() for x in range(0, 900, 3) for y in range(0, 700, 3)}
    check(len(fills & seen) >= 4, f"only {fills & seen} of the class colours drawn")

    # QGIS applies a layer's default style from its GeoPackage when it opens the layer.
    check(categorized(written), f"{gpkg}: the stand groups come without their default style")


def main():
    QgsApplication.setPrefixPath("/usr", True)
    app = QgsApplication([], False)
    app.initQgis()
    # The layers are gone when run_checks returns, before QGIS (and GDAL with it) shuts down.
    run_checks(*sys.argv[1:5])
    app.exitQgis()
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

|
,
4
MAJ_KOD
MAJ_DRUH
MAJ_NAZ
OLH
6
1|1|Lesy ¬esk‚ republiky, s. p.|1001
12|2|Obec Horn¡ BeŸva|1002
101|3|Jan Nov k|1002
102|3|Marie Dvoý kov |
205|4|ü¡mskokatolick  farnost Ro§nov pod RadhoçtØm|1003
31007|3|Petr æœastnì a ¦ofie æœastn |1003

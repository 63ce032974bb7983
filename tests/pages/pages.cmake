velaro_add_test(tst_pageset tst_pageset.cpp)
velaro_add_test(tst_pageevents tst_pageevents.cpp)
velaro_add_test(tst_webengineview tst_webengineview.cpp UI LABELS webengine)

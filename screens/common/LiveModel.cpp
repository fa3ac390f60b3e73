/*
 * Both accessors forward to DataManager's singleton; defining them here spares LiveModel.h its
 * header.
 */
#include "screens/common/LiveModel.h"

#include "model/DataManager.h"

DataManager* LiveModel::operator->() const {
    return DataManager::getInstance();
}

LiveModel::operator DataManager*() const {
    return DataManager::getInstance();
}

#pragma once
// The level scene's ordered-dish icons: the orderable dishes by size, and the pool of icons.
// A duplicate factory destroys its own object.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "kitchen/DishTemplate.h"
#include "kitchen/Product.h"

#include <vector>

namespace jambry {

class ProductFactory : public engine::Component {
public:
    // The builder makes an icon with a Product component.
    using ProductTemplate = DishTemplate;

    inline static engine::Ref<ProductFactory> instance;
    static ProductFactory* Instance() { return instance.get(); }

    std::vector<ProductTemplate> productTemplates;
    bool isEvent = false;
    std::vector<engine::Ref<Product>> productsPool;

    // The icon of a dish at originPos under parent; nullptr (logged) when no template has the id.
    Product* SpawnProductById(int id, engine::Vec3 originPos, engine::GameObject* parent);
    void DisposeProduct(Product* product);
    // The ids of the templates of this size whose ingredients are unlocked, in template order.
    std::vector<int> GetProductByType(int type) const;

    void Awake() override;
};

}  // namespace jambry

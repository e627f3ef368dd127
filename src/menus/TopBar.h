#pragma once

/// The bar across the top of the menu screens; screens that pay coins refresh its count.
class TopBar {
  public:
    /// The reachable top bar; nullptr when none exists.
    static TopBar* GetInstance();
    /// Refreshes the coin label from the player's balance.
    void UpdateCoins();
};
